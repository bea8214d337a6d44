# Runs `ball-tool level-sheet OUT --levels FILE` and checks that it names every
# piece of the file and writes a PNG image of the sheet.
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} level-sheet ${OUT} --levels ${FILE} --jobs 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${out}\n${err}")
endif()
file(STRINGS ${FILE} pieces REGEX "^[a-z_]+:")
list(LENGTH pieces count)
if(NOT out MATCHES ": ${count} pieces")
  message(FATAL_ERROR "expected '${count} pieces' in: ${out}")
endif()
file(READ ${OUT} head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG file (starts ${head})")
endif()
