# Two fixed-seed, fixed-clock headless runs, every live pooled object traced:
# the bot playing for 4000 frames, and 2000 frames of the game without input (the ball runs
# into the first gap, dies and a new run starts). The SHA-256 of each trace is
# compared with the one recorded in trace.sha256 (one line per run, in order).
# Invoked by CTest with -DBALL=<exe> -DWORK=<scratch dir> -DEXPECTED=<hash file>.
set(common --headless --seed 7 --clock 20260101120000 --trace-objects)
set(run_bot --autoplay --frames 4000)
set(run_idle --start game --frames 2000)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${EXPECTED} expected REGEX "^[0-9a-f]+ ")
set(failures "")
set(renewed "")
foreach(run bot idle)
  execute_process(COMMAND ${BALL} ${common} ${run_${run}} --trace ${WORK}/${run}.jsonl
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ball ${common} ${run_${run}}: exit ${rc}\n${err}")
  endif()
  file(SHA256 ${WORK}/${run}.jsonl actual)
  string(APPEND renewed "${actual} ${run}\n")
  list(FILTER expected INCLUDE REGEX ".")
  set(want "")
  foreach(line IN LISTS expected)
    if(line MATCHES "^([0-9a-f]+) ${run}$")
      set(want ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT actual STREQUAL want)
    string(JOIN " " shown ${common} ${run_${run}})
    string(APPEND failures "  run '${run}' (ball ${shown}):\n"
                           "    expected ${want}\n    actual   ${actual}\n    trace    ${WORK}/${run}.jsonl\n")
  endif()
endforeach()
if(failures)
  file(WRITE ${WORK}/trace.sha256 "${renewed}")
  message(FATAL_ERROR
    "The fixed-seed runs now trace differently: what the game does has changed.\n${failures}"
    "Compare with a trace of the previous build (same command line) to find the first differing frame.\n"
    "If the change is intended, renew the hashes and say why in the commit message:\n"
    "  cp ${WORK}/trace.sha256 ${EXPECTED}")
endif()
