# The include graph between src/ folders follows the layering in src/CMakeLists.txt.
add_test(NAME source_layers COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src
                                    -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layers.cmake)
set_tests_properties(source_layers PROPERTIES LABELS unit)
