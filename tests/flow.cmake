# A script taps the title screen's buttons from the trace's button events alone.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME screens.tap_buttons_from_trace
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/flow/tap_buttons.py
                   $<TARGET_FILE:ball> ${CMAKE_BINARY_DIR}/tap-buttons-test)
  set_tests_properties(screens.tap_buttons_from_trace PROPERTIES LABELS scenario TIMEOUT 300)
endif()
