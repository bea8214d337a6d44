#pragma once
// A small scene of player, camera and input (no course): tests stand in for
// the ground by setting onGround, as a block contact would.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "screens/inputController.hpp"
#include "sound/soundFiles.hpp"

namespace playertest {

using namespace game;
using platform::App;

class PlayerScene : public ::testing::Test {
protected:
    void SetUp() override { load(1136, 640); }
    void TearDown() override {
        platform::Log::setQuiet(false);
        App::instance().reset();
        player::start_pos = {0, 0};
        platform::Prefs::resetInMemory();
    }

    void load(int w, int h) {
        platform::Log::setQuiet(true);  // no sound files or course here: their lines are expected
        platform::Screen::set(w, h, 326);
        auto& app = App::instance();
        app.reset();
        player::start_pos = {0, 0};
        app.registerScene("playerTest", [this](platform::Scene& s) {
            soundFiles::addGameSoundController(s);
            auto& in = s.createObject("input").addComponent<inputController>();
            in.setEnabled(false);  // the tests set the jump signal themselves
            input = &in;
            auto& obj = s.createObject("player");
            obj.transform().setLocalPosition({0, 0.5f, 0});
            p = &obj.addComponent<player>();
            auto& camObj = s.createObject("camera");
            camObj.addComponent<platform::Camera>();
            cam = &camObj.addComponent<cameraFollow>();
            cam->player = p;
        });
        app.loadSceneNow("playerTest");
        app.runFrames(1);
    }

    /// One frame with the jump area held or not; `ground` stands in for a block
    /// contact found during the frame.
    void frame(bool held, bool ground = false) {
        input->jump = held;
        if (held) {
            input->jumpTime += 0.016f;
            input->jumpTimeStay = input->jumpTime;
        } else {
            input->jumpTime = 0;
        }
        p->motion.onGround = ground;
        App::instance().runFrames(1);
        if (ground) p->motion.onGround = true;
    }

    /// Puts the ball on the ground at rest, so the next press is a first jump.
    void standOnGround() {
        p->motion.pos = {0, 0.15f};
        p->motion.vel = {0, 0};
        frame(false, true);
        frame(false, true);
        ASSERT_EQ(p->jump.jumpCount, 0);
    }

    inputController* input = nullptr;
    player* p = nullptr;
    cameraFollow* cam = nullptr;
};

}  // namespace playertest
