# Air blocks: shape, landing from above only, the fall and its carried objects.
# Some cases read the baked blocks atlas.
ball_test(airblocks unit ballgame)
if(TARGET test_airblocks AND TARGET assets)
  add_dependencies(test_airblocks assets)
endif()
