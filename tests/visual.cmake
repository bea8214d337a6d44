# Visual smoke test: the windowed game draws the sandbox scene under a real GL
# context (Xvfb when no display is set) and a checker compares known pixels.
# Skipped (return code 77) when there is neither a display nor xvfb-run.
if(BALL_WINDOW)
  add_executable(visual_check ${CMAKE_CURRENT_SOURCE_DIR}/visual/check_sandbox.cpp)
  target_link_libraries(visual_check PRIVATE ballgame)
  target_compile_definitions(visual_check PRIVATE BALL_ASSET_DIR="${BALL_ASSET_DIR}")
  add_test(NAME visual.sandbox
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/visual/run_visual.sh $<TARGET_FILE:ball>
                   $<TARGET_FILE:visual_check> ${CMAKE_CURRENT_BINARY_DIR}/visual)
  set_tests_properties(visual.sandbox PROPERTIES LABELS visual SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
