#pragma once
// The main scene: course, player, game camera, input, screen flow and sound.
namespace platform {
class Scene;
}

namespace scene {
void buildBallScene(platform::Scene& scene);
void buildSplashScene(platform::Scene& scene);
}  // namespace scene
