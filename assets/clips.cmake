# Clip lists: assets/clips/*.json are copied unchanged into the asset folder's clips/.
file(GLOB clip_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/clips/*.json)
set(clip_outputs)
foreach(src ${clip_lists})
  get_filename_component(name ${src} NAME)
  set(dst ${BALL_ASSET_DIR}/clips/${name})
  add_custom_command(
    OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
    DEPENDS ${src}
    VERBATIM)
  list(APPEND clip_outputs ${dst})
endforeach()
add_custom_target(clip_lists DEPENDS ${clip_outputs})
add_dependencies(assets clip_lists)
