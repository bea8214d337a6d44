# Sounds: every assets/sound/**/<clipName>.json (an effect or a music score) is
# rendered by tools/sfx into sounds/<clipName>.wav, or .ogg (Ogg Vorbis) for the
# streamed clips: the music scores (sound/music/) and the loops ("loop": true).
# One command per file, so a sound is rendered again only when its description
# (or the synthesizer) changes; a malformed description stops the build with
# the file name and the reason.
file(GLOB_RECURSE sound_descriptions CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sound/*.json)
set(sound_outputs)
foreach(src ${sound_descriptions})
  get_filename_component(clip ${src} NAME_WE)
  set(ext wav)
  file(READ ${src} description)
  string(JSON loop ERROR_VARIABLE no_loop GET "${description}" loop)
  if(src MATCHES "/sound/music/" OR (NOT no_loop AND loop))
    set(ext ogg)
    file(REMOVE ${BALL_ASSET_DIR}/sounds/${clip}.wav)  # left by a build from before the change
  endif()
  # The format is chosen here, so a changed description configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  set(dst ${BALL_ASSET_DIR}/sounds/${clip}.${ext})
  add_custom_command(
    OUTPUT ${dst}
    COMMAND sfx ${src} ${dst}
    DEPENDS ${src} sfx
    COMMENT "Rendering sound ${clip}"
    VERBATIM)
  list(APPEND sound_outputs ${dst})
endforeach()
add_custom_target(sounds DEPENDS ${sound_outputs})
add_dependencies(assets sounds)
