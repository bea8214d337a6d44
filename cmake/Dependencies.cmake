# Every dependency is a Debian package (scripts/install-deps.sh installs them).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

# stb is header-only; Debian puts it in /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(ball_stb INTERFACE)
target_include_directories(ball_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(BALL_WINDOW)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
endif()
pkg_check_modules(RSVG IMPORTED_TARGET librsvg-2.0)
# The sound tool encodes the streamed music and loops as Ogg Vorbis.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

if(BALL_TESTS OR BALL_BENCH)
  find_package(GTest REQUIRED)
endif()
if(BALL_BENCH)
  find_package(benchmark REQUIRED)
endif()

set(BALL_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Font baked into the glyph atlas")
