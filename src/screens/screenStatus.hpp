#pragma once
// The four states every screen that animates in and out goes through.
#include <cstdint>

namespace game {

enum class instructionsStatus : int32_t { gone = 0, here = 1, appearing = 2, disappearing = 3 };
enum class creditsMenuStatus : int32_t { gone = 0, here = 1, appearing = 2, disappearing = 3 };

}  // namespace game
