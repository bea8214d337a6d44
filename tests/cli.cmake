# The `ball` executable's command line, run as a user would.
add_test(NAME ball_command_line
         COMMAND ${CMAKE_COMMAND} -DBALL=$<TARGET_FILE:ball> -DWORK=${CMAKE_BINARY_DIR}/cli-test
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/check_cli.cmake)
set_tests_properties(ball_command_line PROPERTIES LABELS unit)
