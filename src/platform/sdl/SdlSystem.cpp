/*
 * Adapts SDL's URL and preference-path calls to plain functions and registers them with Url and
 * Prefs.
 */
#include "platform/sdl/SdlSystem.hpp"

#include <SDL.h>

#include "platform/Prefs.hpp"
#include "platform/Url.hpp"

namespace platform::sdl {
namespace {

bool openWithSdl(const char* url) { return SDL_OpenURL(url) == 0; }

std::filesystem::path sdlPrefDir() {
    char* p = SDL_GetPrefPath("", "ball");
    if (!p) return {};
    std::filesystem::path dir = p;
    // SDL allocated the string; the path holds its own copy by now.
    SDL_free(p);
    return dir;
}

}  // namespace

void installSystemServices() {
    Url::setOpener(openWithSdl);
    Prefs::setPrefDirProvider(sdlPrefDir);
}

}  // namespace platform::sdl
