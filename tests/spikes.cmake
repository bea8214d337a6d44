ball_test(spikes unit ballgame)
if(TARGET test_spikes AND TARGET assets)
  add_dependencies(test_spikes assets)
endif()
