# ball-tool catalogue on the shipped level file and on a malformed one.
if(TARGET ball-tool)
  set(check ${CMAKE_CURRENT_SOURCE_DIR}/course/tool/catalogue_check.cmake)
  add_test(NAME catalogue_tool_shipped
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:ball-tool>
                   -DFILE=${CMAKE_SOURCE_DIR}/assets/levels/puzzles.txt -DEXPECT_OK=1 -P ${check})
  add_test(NAME catalogue_tool_format_error
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:ball-tool>
                   -DFILE=${CMAKE_CURRENT_SOURCE_DIR}/course/tool/bad_block_size.txt
                   "-DSTDERR_MATCH=bad_block_size.txt:2: block size 7 is outside 0..2" -P ${check})
  set_tests_properties(catalogue_tool_shipped catalogue_tool_format_error PROPERTIES LABELS unit)
endif()
