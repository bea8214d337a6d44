#pragma once
// A scene of the game camera, the screen flow, the sound controller and the
// real scenery set-up (with the shipped art), without player or course: tests
// move the camera by hand and call the layers' steps themselves.
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "scene/BallSceneScenery.hpp"
#include "screens/globalController.hpp"
#include "sound/soundController.hpp"
#include "sound/soundFiles.hpp"
#include "sprites/background.hpp"
#include "sprites/clouds.hpp"
#include "sprites/foreground.hpp"
#include "sprites/hills.hpp"

namespace scenerytest {

using platform::App;

class SceneryScene : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);  // no player or course here: their lines are expected
        platform::Random::seed(11);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        platform::Screen::set(1136, 640, 326);
        auto& app = App::instance();
        app.reset();
        app.mutableOptions().start = "game";  // the flow opens on the game, not the title screen
        app.registerScene("sceneryTest", [this](platform::Scene& s) {
            sound = &soundFiles::addGameSoundController(s);
            auto& camObj = s.createObject("gameCamera");
            camObj.transform().setLocalPosition({0, 1, -1.7320508f});
            gameCamera = &camObj.addComponent<platform::Camera>();
            cam = &camObj.addComponent<game::cameraFollow>();
            cam->boundBorderWidth = 0.16f;
            cam->boundBorderHeight = 0.15f;
            scene::addScenery(s, *gameCamera);
            sound->gameCamera = gameCamera;
            flow = &s.createObject("globalController").addComponent<game::globalController>();
            flow->gameCamera = gameCamera;
        });
        app.loadSceneNow("sceneryTest");
        platform::Scene& s = *app.scene();
        back = s.find<game::background>();
        front = s.find<game::foreground>();
        for (auto* c : s.findAll<game::clouds>()) {
            if (c->isClouds) cloudLayer = c;
            if (c->isTopClouds) topLayer = c;
        }
        hillRow = s.find<game::hills>();
        app.runFrames(1);
    }
    void TearDown() override {
        App::instance().reset();
        platform::Resources::setAssetDir({});
        platform::Prefs::resetInMemory();
        platform::Log::setQuiet(false);
    }

    /// Puts the camera at (x, y) and republishes its view rectangle.
    void moveCamera(float x, float y) {
        cam->pos = {x, y};
        cam->update();
        cam->pos = {x, y};
    }

    static bool shown(platform::GameObject* obj) { return obj && obj->renderer() && obj->renderer()->visible(); }
    float blend() const {
        auto* r = front->shadow2->getComponent<platform::MeshRenderer>();
        return r->material->getFloat("_Blend", -1);
    }

    soundController* sound = nullptr;
    platform::Camera* gameCamera = nullptr;
    game::cameraFollow* cam = nullptr;
    game::globalController* flow = nullptr;
    game::background* back = nullptr;
    game::foreground* front = nullptr;
    game::clouds *cloudLayer = nullptr, *topLayer = nullptr;
    game::hills* hillRow = nullptr;
};

}  // namespace scenerytest
