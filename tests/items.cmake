ball_test(items unit ballgame)
if(TARGET test_items AND TARGET assets)
  add_dependencies(test_items assets)
endif()
