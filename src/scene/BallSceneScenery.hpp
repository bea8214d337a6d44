#pragma once
// The scenery of the main scene: backdrop, three cloud layers and the picture
// frame hung in front of the game camera.
namespace platform {
class Scene;
}

namespace scene {

/// Adds the scenery layers; the game camera (with its cameraFollow) must exist.
void addScenery(platform::Scene& scene);

}  // namespace scene
