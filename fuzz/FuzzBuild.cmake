# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz configuration: clang's libFuzzer with AddressSanitizer and UBSan over the whole
# build, so that the libraries under test carry the same instrumentation as the targets. It
# builds only the libraries and the fuzz targets.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with CC=clang CXX=clang++")
endif()

# Normal variables set before the options take their place, so the editor, the tests and the
# benchmarks stay out of this configuration whatever the cache says.
set(PERCEPTRON_BUILD_UI OFF)
set(PERCEPTRON_BUILD_TESTS OFF)
set(PERCEPTRON_BUILD_BENCH OFF)

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
