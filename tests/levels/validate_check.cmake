# Runs `ball-tool validate-levels FILE ARGS` and checks its exit code and report:
# every pattern of MUST (separated by @@) matches standard output, MUST_NOT never does.
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${TOOL} validate-levels ${FILE} ${extra} --jobs 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL EXPECT_RC)
  message(FATAL_ERROR "exit ${rc}, expected ${EXPECT_RC}\n${out}\n${err}")
endif()
string(REPLACE "@@" ";" patterns "${MUST}")
foreach(pattern IN LISTS patterns)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "no line matches '${pattern}' in\n${out}")
  endif()
endforeach()
if(MUST_NOT AND out MATCHES "${MUST_NOT}")
  message(FATAL_ERROR "'${CMAKE_MATCH_0}' should not be reported in\n${out}")
endif()
