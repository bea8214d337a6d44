#include "scene/SandboxScene.hpp"

#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "scene/SandboxParts.hpp"

namespace scene {

void buildSandboxScene(platform::Scene& scene) {
    auto& camObj = scene.createObject("camera");
    camObj.transform().setLocalPosition({0, 0, -10});
    camObj.addComponent<platform::Camera>();
    addSandboxSprites(scene);
    addSandboxAudio(scene);
}

}  // namespace scene
