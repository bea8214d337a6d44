#pragma once
// A simple bot for soak runs and benchmarks (--autoplay): it holds the jump
// area when the ground ahead ends or a wall rises, and jumps again in the air
// when there is nothing to land on.
#include <cstdint>

namespace platform {
struct FrameEvents;
}

namespace game {

/// Adds this frame's bot touches to `events` (an App input hook).
void autoPlayInput(int64_t frame, platform::FrameEvents& events);

}  // namespace game
