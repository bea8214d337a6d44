#pragma once
// The pooled air blocks of the main scene.
#include <memory>

namespace platform {
class Scene;
class Material;
}  // namespace platform

namespace scene {

/// Creates the objects of the pool airBlocks: tagged with the pool's name,
/// each with a renderer on the blocks atlas material and its air block component.
void addAirBlockPool(platform::Scene& scene, const std::shared_ptr<platform::Material>& blockMaterial);

}  // namespace scene
