# Cannons: the shot's arc, the mouth, the pull, the shot and the flight; in the
# running main scene a ride from a staged piece to its landing piece. The
# cannon reads its size from the baked cannon atlas.
ball_test(cannons unit ballgame)
if(TARGET test_cannons AND TARGET assets)
  add_dependencies(test_cannons assets)
endif()
