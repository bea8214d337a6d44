# The `ball` executable run on preference, trace and screenshot files in
# awkward states (unreadable, damaged, devices, full disks, a second copy).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME ball_prefs_files
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/files/check_prefs_files.py
                 $<TARGET_FILE:ball> ${CMAKE_BINARY_DIR}/prefs-files-test)
set_tests_properties(ball_prefs_files PROPERTIES LABELS unit TIMEOUT 300)
if(BALL_WINDOW)
  set(window window)
endif()
add_test(NAME ball_failures_reported
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/files/check_failures.py
                 $<TARGET_FILE:ball> ${CMAKE_BINARY_DIR}/failures-test ${window})
set_tests_properties(ball_failures_reported PROPERTIES LABELS unit TIMEOUT 300)
