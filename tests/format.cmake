# Every C++ source is as clang-format writes it.
add_test(NAME source_format COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/format/check_format.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(source_format PROPERTIES LABELS unit SKIP_RETURN_CODE 77)
