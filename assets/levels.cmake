# The level piece file: assets/levels/puzzles.txt becomes the text resource `puzzles`.
set(levels_src ${CMAKE_CURRENT_SOURCE_DIR}/levels/puzzles.txt)
set(levels_dst ${BALL_ASSET_DIR}/text/puzzles.txt)
add_custom_command(
  OUTPUT ${levels_dst}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${levels_src} ${levels_dst}
  DEPENDS ${levels_src}
  VERBATIM)
add_custom_target(levels DEPENDS ${levels_dst})
add_dependencies(assets levels)
