#pragma once
// A small engine sandbox scene that exercises the platform layer.
namespace platform {
class Scene;
}

namespace scene {
void buildSandboxScene(platform::Scene& scene);
}
