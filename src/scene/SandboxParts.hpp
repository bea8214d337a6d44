#pragma once
// Pieces of the engine sandbox scene that belong to other subsystems: a clip
// player on a baked atlas and a sound on click. The sandbox builder calls both.
namespace platform {
class Scene;
}

namespace scene {
void addSandboxSprites(platform::Scene& scene);
void addSandboxAudio(platform::Scene& scene);
}  // namespace scene
