#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "scene/SandboxCore.hpp"
#include "scene/SandboxScene.hpp"

using namespace platform;

namespace {

// The sandbox's logic objects react to the same input the game gets.
TEST(SandboxCore, FollowsTheTouchAndPausesOnBack) {
    Log::setQuiet(true);
    App app;
    app.registerScene("sandbox", scene::buildSandboxScene);
    app.mutableOptions().width = 800;
    app.mutableOptions().height = 400;
    app.setInputHook([](int64_t f, FrameEvents& ev) {
        if (f == 1) ev.pointers.push_back({0, {600, 300}, TouchPhase::Began});  // right of centre, above
        if (f == 2) ev.pointers.push_back({0, {600, 300}, TouchPhase::Ended});
        ev.backKey = f == 10;
    });
    app.loadSceneNow("sandbox");
    app.runFrames(3);
    Scene& s = *app.scene();
    Vec3 p = s.findObject("core.follower")->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);  // 200 px right of centre; the 400 px high view is 4 units high
    EXPECT_FLOAT_EQ(p.y, 1.0f);

    Transform* ring = &s.findObject("core.ring")->transform();
    ASSERT_EQ(ring->childCount(), size_t(scene::kSandboxSpinnerCount));
    float before = ring->child(0)->localRotationZ();
    app.runFrames(7);  // frames 3..9 turn it
    float turning = ring->child(0)->localRotationZ();
    EXPECT_GT(turning, before);
    app.runFrames(2);  // the back key in frame 10 pauses every spinner
    float paused = ring->child(0)->localRotationZ();
    app.runFrames(5);
    EXPECT_EQ(ring->child(0)->localRotationZ(), paused);
    Log::setQuiet(false);
}

}  // namespace
