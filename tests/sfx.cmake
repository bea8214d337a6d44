# Tests of the sound synthesizer and of the sound set it renders.
if(TARGET sfx_synth)
  ball_test(sfx unit sfx_synth)
  if(TARGET test_sfx)
    target_compile_definitions(test_sfx PRIVATE SFX_EXE="$<TARGET_FILE:sfx>")
    add_dependencies(test_sfx sfx)
  endif()
endif()
