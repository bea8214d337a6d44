#pragma once
// Registers every scene the game can load by name.
namespace platform {
class App;
}

namespace scene {
void registerScenes(platform::App& app);
}
