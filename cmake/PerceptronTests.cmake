# SPDX-License-Identifier: GPL-3.0-or-later
# Registers the tests of one layer with ctest, one ctest entry per test, under the layer's label.
include(GoogleTest)

# A GoogleTest program: every TEST and every case of a TEST_P becomes its own entry.
function(perceptron_add_gtest target label)
  gtest_discover_tests(${target} NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES LABELS ${label} TIMEOUT 600
    DISCOVERY_TIMEOUT 120)
endfunction()

# The window tests: one entry per Qt Test class, found in the sources by its REGISTER_UI_TEST
# line. They run on Qt's offscreen platform, so they need no display, and in parallel.
function(perceptron_add_qt_tests target label)
  foreach(source ${ARGN})
    # A class added to an existing file shows up at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} registrations REGEX "^REGISTER_UI_TEST\\([A-Za-z0-9_]+\\)")
    foreach(registration ${registrations})
      string(REGEX REPLACE "^REGISTER_UI_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" class "${registration}")
      add_test(NAME ${label}.${class} COMMAND ${target} ${class})
      set_tests_properties(${label}.${class} PROPERTIES
        LABELS ${label} TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
  endforeach()
endfunction()
