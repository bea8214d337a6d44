/*
 * Creates the camera before the other parts, because addSandboxVisuals looks it up by the name
 * "camera" to take the overlay's layer out of its mask.
 */
#include "scene/SandboxScene.hpp"

#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "scene/SandboxCore.hpp"
#include "scene/SandboxParts.hpp"
#include "scene/SandboxVisuals.hpp"

namespace scene {

void buildSandboxScene(platform::Scene& scene) {
    auto& camObj = scene.createObject("camera");
    camObj.transform().setLocalPosition({0, 0, -10});
    camObj.addComponent<platform::Camera>();
    addSandboxCore(scene);
    addSandboxVisuals(scene);
    addSandboxSprites(scene);
    addSandboxAudio(scene);
}

}  // namespace scene
