#include "scene/Scenes.hpp"

#include "platform/App.hpp"
#include "scene/BallScene.hpp"
#include "scene/SandboxScene.hpp"

namespace scene {

void registerScenes(platform::App& app) {
    app.registerScene("sandbox", buildSandboxScene);
    app.registerScene("splash", buildSplashScene);
    app.registerScene("ball", buildBallScene);
}

}  // namespace scene
