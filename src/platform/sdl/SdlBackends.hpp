#pragma once
// Factories for the real device backends (SDL2 window + GLES2, OpenAL audio).
// Only `ball` links them; headless runs and tests use the null backends.
#include "platform/App.hpp"

namespace platform::sdl {

/// Opens the window and GL context and hands the backend to the app.
/// False (after logging why) when no display or GL context can be had.
bool installVideo(App& app);

/// Opens the audio device; without one the game runs silent with one log line.
void installAudio(App& app);

}  // namespace platform::sdl
