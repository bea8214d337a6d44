#pragma once
// Registers every scene the game can load by name.
#include <string_view>

#include "platform/LaunchArt.hpp"

namespace platform {
class App;
}

namespace scene {
void registerScenes(platform::App& app);
/// The pictures the first screen of a run started with `--start start` draws
/// (empty: through the splash to the title screen), and those no screen near
/// the start draws.
platform::LaunchArtPlan launchArtPlan(std::string_view start);
}  // namespace scene
