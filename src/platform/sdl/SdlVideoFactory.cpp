// Window backend factory: the SDL2 window with its OpenGL ES 2 renderer.
#include "platform/sdl/SdlBackends.hpp"
#include "platform/sdl/SdlVideo.hpp"

namespace platform::sdl {

bool installVideo(App& app) {
    const auto& o = app.options();
    auto video = SdlVideo::open(o.width, o.height);
    if (!video) return false;  // SdlVideo logged why and suggested --headless
    app.setVideoBackend(std::move(video));
    return true;
}

}  // namespace platform::sdl
