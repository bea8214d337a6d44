# The page: game.js + game.wasm from `ball`, game.data (+ its loader) from the
# baked asset folder, and our own index.html. Included by src/ once the game's
# libraries and ball_platform_web exist.
target_link_libraries(ball PRIVATE ball_platform_web)
target_compile_definitions(ball PRIVATE BALL_WEB=1)

set(web_src ${CMAKE_SOURCE_DIR}/src/platform/web)
set_target_properties(ball PROPERTIES OUTPUT_NAME game SUFFIX ".js" LINK_DEPENDS ${web_src}/storage.js)
target_link_options(ball PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  -lopenal -lidbfs.js --pre-js ${web_src}/storage.js)

# The asset folder as one download, with the loader that fills /assets before
# the game starts (and reports progress to the page).
add_custom_target(web_data ALL
  COMMAND ${BALL_PYTHON} ${BALL_FILE_PACKAGER} ${CMAKE_BINARY_DIR}/game.data
          --preload ${BALL_WEB_ASSETS}@/assets --exclude CMakeFiles --exclude *.cmake
          --js-output=${CMAKE_BINARY_DIR}/game.data.js
  BYPRODUCTS ${CMAKE_BINARY_DIR}/game.data ${CMAKE_BINARY_DIR}/game.data.js
  COMMENT "Packaging the baked assets for the page"
  VERBATIM)
add_dependencies(web_data host_assets)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${web_src}/index.html VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
