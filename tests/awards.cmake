# Awards: the rise and fade over their half second, the drift with the camera,
# and in the running main scene a heart pick-up's award from its take to its
# release. The clip library reads the baked awards atlas.
ball_test(awards unit ballgame)
if(TARGET test_awards AND TARGET assets)
  add_dependencies(test_awards assets)
endif()
