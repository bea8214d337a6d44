#pragma once
// The pooled pick-ups (power-ups, hearts, big and giant coins) of the main scene.
namespace platform {
class Scene;
}

namespace scene {

/// Creates the objects of the pool items: tagged with the pool's name, each
/// with a renderer on the items atlas and its item component.
void addItemPool(platform::Scene& scene);

}  // namespace scene
