#pragma once
// The pooled spikes strips of the main scene.
namespace platform {
class Scene;
}

namespace scene {

/// Creates the objects of the pool spikess: tagged with the pool's name, each
/// with a renderer on the player_json atlas and its spikes component.
void addSpikesPool(platform::Scene& scene);

}  // namespace scene
