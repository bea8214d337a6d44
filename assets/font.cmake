# Font: the glyph atlas of the text labels, baked from the system's DejaVu Sans.
set(font_png ${BALL_ASSET_DIR}/fonts/dejavu.png)
set(font_json ${BALL_ASSET_DIR}/fonts/dejavu.json)
add_custom_command(
  OUTPUT ${font_png} ${font_json}
  COMMAND fontbake ${BALL_FONT_FILE} ${BALL_ASSET_DIR}/fonts dejavu 48
  DEPENDS ${BALL_FONT_FILE} fontbake
  COMMENT "Baking the glyph atlas from ${BALL_FONT_FILE}"
  VERBATIM)
add_custom_target(font_atlas DEPENDS ${font_png} ${font_json})
add_dependencies(assets font_atlas)
