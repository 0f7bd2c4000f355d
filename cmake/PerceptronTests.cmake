# Registers one test executable with ctest under a layer label.
# Window tests run on Qt's offscreen platform so they need no display.
function(perceptron_add_test target label)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES LABELS ${label} TIMEOUT 600)
  if(label STREQUAL "ui")
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
