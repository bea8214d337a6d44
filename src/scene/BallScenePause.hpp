#pragma once
// The pause screen with its dark overlay, hung in front of the game camera.
namespace platform {
class Scene;
}

namespace scene {

/// Needs the game camera (cameraFollow) in the scene.
void addPauseScreen(platform::Scene& scene);

}  // namespace scene
