ball_test(monsters unit ballgame)
if(TARGET test_monsters AND TARGET assets)
  add_dependencies(test_monsters assets)
endif()
