#pragma once
// The browser build's device side: the canvas backend, audio through the
// page's Web Audio (OpenAL), the preference folder in the browser's storage,
// and the main loop that the browser's animation frames drive.
#include "platform/App.hpp"

namespace platform::web {

/// The preference folder (kept in IndexedDB by the page) and opening URLs in a new tab.
void installSystemServices();

/// Takes the page's canvas; false (after logging why) when there is no WebGL.
bool installVideo(App& app);

/// Web Audio through OpenAL; the browser starts it on the player's first tap.
void installAudio(App& app);

/// Starts the app and hands its frames to the browser; returns at once (the
/// page keeps running). 1 when the first scene cannot be loaded.
int runInBrowser(App& app);

}  // namespace platform::web
