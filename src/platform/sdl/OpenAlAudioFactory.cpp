// Audio backend factory: OpenAL Soft on the default output device, or silence.
#include "platform/AudioBackend.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/OpenAlAudio.hpp"
#include "platform/sdl/SdlBackends.hpp"

namespace platform::sdl {

void installAudio(App&) {
    auto backend = makeOpenAlAudio();
    if (!backend) {
        Log::error("audio: no output device could be opened; the game runs silent");
        return;  // the null backend stays in place
    }
    AudioBackend::install(std::move(backend));
}

}  // namespace platform::sdl
