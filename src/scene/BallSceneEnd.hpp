#pragma once
namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace scene {

/// The game-over screen in front of the game camera: panel, buttons, digit
/// displays, countdown labels, the red monster with its arms and eyelids, the
/// new-best sign (the pause screen's overlay dims the game behind them).
void addEndScreen(platform::Scene& scene, platform::Camera& gameCamera);

}  // namespace scene
