# The committed SVGs are what the art generators write: re-run them all and compare.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME art.generators_match
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/art/check_generators.py
                   ${CMAKE_SOURCE_DIR}/assets/art)
  set_tests_properties(art.generators_match PROPERTIES LABELS unit TIMEOUT 120)
endif()
