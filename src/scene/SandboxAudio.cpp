#include "scene/SandboxParts.hpp"

namespace scene {

void addSandboxAudio(platform::Scene&) {}

}  // namespace scene
