# The browser build (the `web` preset, emscripten's toolchain). Only the game is
# compiled to WebAssembly; the asset folder is baked by the native tools (a
# native build beside this one, or BALL_HOST_ASSET_DIR) and packaged for the page.

# Header-only libraries come from the Debian folders. Only their own folders
# are put on the include path, so the system's C headers never mix with
# emscripten's.
function(ball_web_header_lib target probe)
  find_path(dir ${probe} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT dir)
    message(FATAL_ERROR "web build: ${probe} not found in /usr/include (bash scripts/install-deps.sh)")
  endif()
  string(MAKE_C_IDENTIFIER ${target} id)
  set(link ${CMAKE_BINARY_DIR}/web-include/${id})
  get_filename_component(first ${probe} DIRECTORY)
  file(MAKE_DIRECTORY ${link})
  if(first)
    file(CREATE_LINK ${dir}/${first} ${link}/${first} SYMBOLIC)
  else()
    file(CREATE_LINK ${dir}/${probe} ${link}/${probe} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${link})
  unset(dir CACHE)
endfunction()
ball_web_header_lib(nlohmann_json::nlohmann_json nlohmann/json.hpp)
ball_web_header_lib(glm::glm glm/glm.hpp)
ball_web_header_lib(ball_stb stb/stb_image.h)
get_target_property(stb_root ball_stb INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(ball_stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${stb_root}/stb)
# The page runs on one thread: the game's code needs no thread library there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# emscripten's JavaScript optimiser needs acorn; Debian's node-acorn puts it in
# a folder node does not search by itself, so every link is told where it is.
find_path(BALL_ACORN_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT BALL_ACORN_MODULES)
  message(FATAL_ERROR "web build: node-acorn is missing (bash scripts/install-deps.sh web)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${BALL_ACORN_MODULES})

find_program(BALL_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_file(BALL_FILE_PACKAGER file_packager.py PATHS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(BALL_HOST_ASSET_DIR "" CACHE PATH "A natively baked asset folder to package (empty: bake one in host/)")
if(BALL_HOST_ASSET_DIR)
  set(BALL_WEB_ASSETS ${BALL_HOST_ASSET_DIR})
  add_custom_target(host_assets)
else()
  # A native build of the tools and the asset folder, nothing else.
  include(ExternalProject)
  ExternalProject_Add(host_assets
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/host
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBALL_TESTS=OFF -DBALL_BENCH=OFF -DBALL_WINDOW=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target assets
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  set(BALL_WEB_ASSETS ${CMAKE_BINARY_DIR}/host/assets)
endif()

# wasm-ld finds symbols across archives in any order; a group is only a
# formality there.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")

# Reading floats with std::from_chars (the web toolchain's C++ library lacks it).
add_compile_options(-include ${CMAKE_SOURCE_DIR}/src/platform/web/FloatFromChars.hpp)
