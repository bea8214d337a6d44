#pragma once
// The pooled coin and heart awards of the main scene.
namespace platform {
class Scene;
}

namespace scene {

/// Creates the clip library of the awards and the objects of the pool awards:
/// tagged with the pool's name, each with a renderer, a clip player on that
/// library and its award component.
void addAwardPool(platform::Scene& scene);

}  // namespace scene
