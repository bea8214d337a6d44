# Art: every assets/art/<atlas>/ folder with an atlas.json is baked by tools/bake
# into text/<atlas>.json and textures/<atlas>.png. A folder is re-baked only when
# one of its files (or the baker) changes.
#
# Texture pixels per logical pixel, at most. The art is baked at 2 for screens
# of 1080 rows; the game halves it at load on smaller screens. 1 makes a small
# build for small screens only.
set(BALL_ART_MAX_SCALE 2 CACHE STRING "Largest texture pixels per logical pixel of the baked art")
file(GLOB art_configs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*/atlas.json)
foreach(cfg ${art_configs})
  get_filename_component(atlas_dir ${cfg} DIRECTORY)
  get_filename_component(atlas ${atlas_dir} NAME)
  file(GLOB atlas_files CONFIGURE_DEPENDS ${atlas_dir}/*)
  set(out_json ${BALL_ASSET_DIR}/text/${atlas}.json)
  set(out_png ${BALL_ASSET_DIR}/textures/${atlas}.png)
  add_custom_command(
    OUTPUT ${out_json} ${out_png}
    COMMAND bake --max-scale ${BALL_ART_MAX_SCALE} ${atlas_dir} ${BALL_ASSET_DIR}
    DEPENDS ${atlas_files} bake
    COMMENT "Baking atlas ${atlas}"
    VERBATIM)
  add_custom_target(art_${atlas} DEPENDS ${out_json} ${out_png})
  add_dependencies(assets art_${atlas})
endforeach()
