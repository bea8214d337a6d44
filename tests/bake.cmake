# The asset baker's own tests, and the check that the baked atlases hold every image
# the game looks up (it reads the build's asset folder, so it depends on `assets`).
if(TARGET ball_bake_core)
  ball_test(bake unit ball_bake_core ball_sprites)
  if(TARGET test_bake)
    target_include_directories(test_bake PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/bake)
  endif()
endif()
ball_test(assets unit ball_sprites ball_platform)
if(TARGET test_assets)
  add_dependencies(test_assets assets)
endif()
