#pragma once
// The scenery of the main scene: backdrop, three cloud layers and the picture
// frame hung in front of the game camera.
namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace scene {

/// Adds the scenery layers; the frame hangs from `gameCamera` (which carries the
/// cameraFollow) and darkens the music only while that camera shows.
void addScenery(platform::Scene& scene, platform::Camera& gameCamera);

}  // namespace scene
