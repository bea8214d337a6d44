// Window backend factory. Temporary: replaced by the SDL2 / GLES2 backend.
#include "platform/Log.hpp"
#include "platform/sdl/SdlBackends.hpp"

namespace platform::sdl {

bool installVideo(App&) {
    Log::error("window backend not available in this build; run with --headless");
    return false;
}

}  // namespace platform::sdl
