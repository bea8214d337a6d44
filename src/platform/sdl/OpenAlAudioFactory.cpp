// Audio backend factory. Temporary: replaced by the OpenAL backend.
#include "platform/sdl/SdlBackends.hpp"

namespace platform::sdl {

void installAudio(App&) {}

}  // namespace platform::sdl
