#pragma once
// The pooled course objects of the main scene: scene objects tagged with their
// pool's name, each with its course component and renderer, made once at scene
// build. The course controller collects them by tag when it builds its pools.
namespace platform {
class Scene;
}

namespace scene {

/// Creates the pooled objects of every pool, in the order of its table.
void addCoursePools(platform::Scene& scene);

}  // namespace scene
