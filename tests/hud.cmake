# Tests of the heads-up display: digit displays, hearts and blinking eyes. The
# in-game test reads the baked atlases and clip lists.
ball_test(hud unit ballgame)
if(TARGET test_hud AND TARGET assets)
  add_dependencies(test_hud assets)
endif()
