#include "scene/Scenes.hpp"

#include "platform/App.hpp"
#include "scene/SandboxScene.hpp"

namespace scene {

void registerScenes(platform::App& app) {
    app.registerScene("sandbox", buildSandboxScene);
    app.registerScene("splash", buildSandboxScene);  // until the splash scene exists
}

}  // namespace scene
