#pragma once
// The store's set-up on its own flat camera: background, rider with its ball,
// eyes and price tag, arrows, home, wallet, slogan, and the strip of ball
// pictures with their price tags, end masks and notice.
namespace platform {
class Scene;
}  // namespace platform

namespace scene {

void addStore(platform::Scene& scene);

}  // namespace scene
