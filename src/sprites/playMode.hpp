#pragma once
// How a movie moves through the frames of its clip.
#include <cstdint>

namespace game {

enum class playMode : int32_t {
    still = 0,         ///< shows the first frame and stops
    once = 1,          ///< forwards to the last frame, then finishes
    onceRev = 2,       ///< backwards from the last frame to the first, then finishes
    repeat = 3,        ///< forwards, wrapping round, never finishes
    pingPongOnce = 4,  ///< holds the frame and never finishes (no caller uses it)
};

}  // namespace game
