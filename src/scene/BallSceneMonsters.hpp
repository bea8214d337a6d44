#pragma once
// The pooled monsters of the main scene.
namespace platform {
class Scene;
}

namespace scene {

/// The monsters pool of the main scene: each monster with its clip player and
/// its rock's clip player, on the monsters clip library.
void addMonsterPool(platform::Scene& scene);

}  // namespace scene
