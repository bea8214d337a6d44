# ball-tool sprite: the trimmed worked example and the missing-image error.
if(TARGET ball-tool)
  set(sprite_fixture ${CMAKE_SOURCE_DIR}/tests/sprites/data/worked_example.json)
  add_test(NAME ball_tool_sprite_example COMMAND ball-tool sprite ${sprite_fixture} hero 160)
  set_tests_properties(ball_tool_sprite_example PROPERTIES LABELS unit
    PASS_REGULAR_EXPRESSION "\"name\":\"hero.tif\".*\"positions\":\\[\\[-0.1,-0.05\\],\\[0.1,-0.05\\],\\[-0.1,0.05\\],\\[0.1,0.05\\]\\].*\"radius\":0.125.*\"halfWidth\":0.1,\"halfHeight\":0.05.*\"boundsOrig\":{\"center\":\\[0.0,-0.0\\],\"size\":\\[0.25,0.125\\]}")
  add_test(NAME ball_tool_sprite_missing_image COMMAND ball-tool sprite ${sprite_fixture} ghost 160)
  set_tests_properties(ball_tool_sprite_missing_image PROPERTIES LABELS unit WILL_FAIL TRUE)
  add_test(NAME ball_tool_sprite_missing_image_message COMMAND ball-tool sprite ${sprite_fixture} ghost 160)
  set_tests_properties(ball_tool_sprite_missing_image_message PROPERTIES LABELS unit
    PASS_REGULAR_EXPRESSION "image ghost does not exist in file worked_example \\(2\\)")
endif()
