// The jump and pause areas of the input controller, and the splash fade.
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "scene/Scenes.hpp"
#include "screens/Loading.hpp"
#include "screens/inputController.hpp"

namespace {

using platform::App;
using platform::FrameEvents;
using platform::TouchPhase;

// Runs the application singleton frame by frame and reads component state between the frames. The
// fixture builds a scene with one input controller on a 1136 by 640 screen, and its tests push
// pointer events through frame() and then look at the controller's fields. The splash test loads
// the registered game scenes and assets instead. All tests share App::instance(), so each one
// resets it before and after use.
class InputAreas : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Screen::set(1136, 640, 326);
        auto& app = App::instance();
        app.reset();
        app.mutableOptions().width = 1136;
        app.mutableOptions().height = 640;
        // The builder fills in when loadSceneNow creates the scene; until then the pointer is
        // null.
        app.registerScene("input", [this](platform::Scene& s) {
            in = &s.createObject("input").addComponent<game::inputController>();
        });
        app.loadSceneNow("input");
    }
    void TearDown() override {
        App::instance().reset();
        platform::Log::setQuiet(false);
    }
    /// One frame with these pointer changes (pixels, origin bottom-left).
    void frame(std::vector<FrameEvents::Pointer> pointers) {
        App::instance().setInputHook([pointers](int64_t, FrameEvents& ev) {
            for (const auto& p : pointers) ev.pointers.push_back(p);
        });
        App::instance().runFrames(1);
        // Without clearing the hook, a later runFrames would deliver the same pointer changes
        // again.
        App::instance().setInputHook({});
    }
    game::inputController* in = nullptr;
};

TEST_F(InputAreas, TheTopLeftSquarePausesAndTheRestOfTheLowerScreenJumps) {
    // The pause square is one eighth of the height (80 px) in the top-left corner;
    // the jump area is the lower 87.5 % (y below 560).
    struct Case {
        platform::Vec2 at;
        bool jumps;
    };
    // {40, 550} lies at the left edge but below 560, so it jumps; {1100, 600} is above the jump
    // area yet outside the pause square, so it does not.
    const Case cases[] = {{{40, 600}, false}, {{40, 550}, true}, {{1100, 600}, false}, {{568, 10}, true}};
    for (const auto& c : cases) {
        frame({{1, c.at, TouchPhase::Began}});
        EXPECT_EQ(in->jump, c.jumps) << c.at.x << "," << c.at.y;
        frame({{1, c.at, TouchPhase::Ended}});
        EXPECT_FALSE(in->jump) << "an ending touch no longer jumps";
    }
}

TEST_F(InputAreas, HoldTimeCountsInFixedStepsAndStaysAfterRelease) {
    frame({{1, {500, 100}, TouchPhase::Began}});
    for (int i = 0; i < 9; ++i) frame({});
    // Ten frames with the finger down at 0.016 each give 0.16. Nine of them carry no pointer
    // event, so a held touch must keep counting without one.
    EXPECT_NEAR(in->jumpTime, 0.16f, 1e-5f);
    frame({{1, {500, 100}, TouchPhase::Ended}});
    EXPECT_EQ(in->jumpTime, 0);
    EXPECT_NEAR(in->jumpTimeStay, 0.16f, 1e-5f);
}

TEST(Splash, TheTitleFadesInOverTwentyOneFramesThenTheMainSceneLoads) {
    platform::Log::setQuiet(true);
    auto& app = App::instance();
    app.reset();
    app.mutableOptions().headless = true;
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    scene::registerScenes(app);
    app.loadSceneNow("splash");
    auto* title = app.scene()->find<platform::SpriteRenderer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color.a, 0);
    float last = 0;
    for (int f = 1; f <= 20; ++f) {
        app.runFrames(1);
        // The check is fatal because title belongs to the splash scene and must not be read once
        // another scene has replaced it.
        ASSERT_EQ(app.scene()->name(), "splash") << f;
        EXPECT_GT(title->color.a, last);
        last = title->color.a;
    }
    EXPECT_LE(last, 1);  // the smooth step rounds to full opacity on the 20th frame
    app.runFrames(1);
    EXPECT_EQ(app.scene()->name(), "ball");
    EXPECT_FLOAT_EQ(game::smoothValue(0.5f), 0.5f);
    app.reset();
    platform::Log::setQuiet(false);
}

}  // namespace
