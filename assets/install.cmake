# What `cmake --install` ships: the game, the asset folder it reads (none of the
# build's own files), and a desktop entry with an icon drawn from the game's
# art, so the game shows in a desktop's application menu.
set(BALL_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/art/ball_json/ballA.svg)
set(BALL_ICON_PNG ${CMAKE_BINARY_DIR}/desktop/ball.png)
add_custom_command(
  OUTPUT ${BALL_ICON_PNG}
  COMMAND bake --icon ${BALL_ICON_SVG} 256 ${BALL_ICON_PNG}
  DEPENDS ${BALL_ICON_SVG} bake
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(desktop_icon DEPENDS ${BALL_ICON_PNG})
add_dependencies(assets desktop_icon)

install(DIRECTORY ${BALL_ASSET_DIR}/ DESTINATION share/ball/assets
        REGEX "/CMakeFiles$" EXCLUDE REGEX "\\.cmake$" EXCLUDE)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/ball.desktop DESTINATION share/applications)
install(FILES ${BALL_ICON_PNG} DESTINATION share/icons/hicolor/256x256/apps)
