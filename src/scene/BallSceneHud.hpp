#pragma once
// The heads-up display of the game view: coin counter, distance, hearts, the
// pause picture and the best-distance marker.
namespace platform {
class Scene;
}

namespace scene {

/// Adds the HUD in front of the game camera. Call after the camera exists.
void addHud(platform::Scene& scene);

}  // namespace scene
