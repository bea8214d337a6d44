# A fixed-seed headless run played by the bot, hashed: any change of what the
# game does changes the hash.
add_test(NAME golden_trace
         COMMAND ${CMAKE_COMMAND} -DBALL=$<TARGET_FILE:ball> -DWORK=${CMAKE_BINARY_DIR}/golden-trace
                 -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/golden/trace.sha256
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/golden/check_golden.cmake)
set_tests_properties(golden_trace PROPERTIES LABELS unit)
