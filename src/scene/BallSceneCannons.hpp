#pragma once
// The pooled cannons of the main scene.
namespace platform {
class Scene;
}

namespace scene {

/// Creates the objects of the pool cannons: tagged with the pool's name, each
/// with a clip player on the cannon library and its cannon component.
void addCannonPool(platform::Scene& scene);

}  // namespace scene
