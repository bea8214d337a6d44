#include "scene/SandboxParts.hpp"

namespace scene {

void addSandboxSprites(platform::Scene&) {}

}  // namespace scene
