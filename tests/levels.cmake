# ball-tool validate-levels: the shipped level file passes every check; a file
# of faulty pieces fails each on its own rule and the sound ones not at all.
# ball-tool level-sheet draws a file's pieces.
if(TARGET ball-tool)
  set(check ${CMAKE_CURRENT_SOURCE_DIR}/levels/validate_check.cmake)
  # Under the sanitizers every frame is many times slower: the joints (most of
  # the work) are left to the ordinary suite there.
  set(shipped_args "")
  if(BALL_SANITIZE)
    set(shipped_args --no-joints)
  endif()
  add_test(NAME levels_validate_shipped
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:ball-tool>
                   -DFILE=${CMAKE_SOURCE_DIR}/assets/levels/puzzles.txt "-DARGS=${shipped_args}" -DEXPECT_RC=0
                   "-DMUST=every piece passes" -P ${check})
  add_test(NAME levels_validate_faults
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:ball-tool>
                   -DFILE=${CMAKE_CURRENT_SOURCE_DIR}/levels/faults.txt -DARGS=--pieces-only -DEXPECT_RC=1
                   "-DMUST=FAIL first_pit [(]bucket 7[^\n]*never taps@@FAIL wide_pit [(]bucket 0[^\n]*cannot be passed@@FAIL two_pits [(]bucket 0, speed 2.30[)]: 2 pits, at most 1@@FAIL no_idea: no comment line@@FAIL metal_rush: a hazard in the calm landing strip@@FAIL double_gap [(]bucket 0[^\n]*needs a double jump"
                   "-DMUST_NOT=FAIL [a-z_]*_ok" -P ${check})
  add_test(NAME levels_sheet
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:ball-tool>
                   -DFILE=${CMAKE_CURRENT_SOURCE_DIR}/levels/faults.txt
                   -DOUT=${CMAKE_BINARY_DIR}/levels_sheet_test.png -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/sheet_check.cmake)
  set_tests_properties(levels_validate_shipped levels_validate_faults levels_sheet PROPERTIES LABELS scenario)
endif()
