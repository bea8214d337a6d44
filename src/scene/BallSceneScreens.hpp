#pragma once
// The screens of the main scene: the help screen in front of the game camera,
// the title screen with its credits panel, the store and score cameras, and
// the screen flow that switches between them.
namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace scene {

void addScreens(platform::Scene& scene, platform::Camera& gameCamera);

}  // namespace scene
