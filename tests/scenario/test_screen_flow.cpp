// The main scene as a new player meets it, headless: the title screen, the
// help screen before the first run only, the credits panel in and out, the
// pause corner and the back key, the background notice, and the help screen's
// play button where the camera draws it at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Renderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "screens/creditsMenu.hpp"
#include "screens/dialog.hpp"
#include "screens/globalController.hpp"
#include "screens/inputController.hpp"
#include "screens/instructions.hpp"
#include "screens/mainMenu.hpp"
#include "screens/pause.hpp"
#include "sprites/movie.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using game::instructionsStatus;
using platform::App;
using platform::FrameEvents;
using platform::TouchPhase;
using platform::Vec2;

class ScreenFlow : public testsupport::MainSceneTest {
protected:
    /// Loads the main scene on a w x h screen with the shipped levels.
    void load(int w, int h, const std::string& start = "") {
        loadMainScene(w, h, start);
        flow = game::globalController::getInstance();
        menu = game::mainMenu::findInstance();
        help = game::instructions::findInstance();
        credits = game::creditsMenu::findInstance();
        course = course::sceneController::getInstance();
        ASSERT_TRUE(flow && menu && help && credits && course);
    }
    /// One frame with these pointer changes (pixels, origin bottom-left).
    void frame(std::vector<FrameEvents::Pointer> pointers = {}, int notice = -1, bool back = false) {
        step(std::move(pointers), notice, back);
    }
    std::string camera() const { return std::string(flow->activeCamera()); }
    static game::pause* pauseMenu() { return game::pause::getInstance(); }

    game::globalController* flow = nullptr;
    game::mainMenu* menu = nullptr;
    game::instructions* help = nullptr;
    game::creditsMenu* credits = nullptr;
    course::sceneController* course = nullptr;
};

TEST_F(ScreenFlow, TheSplashLeadsToTheTitleScreenAndTheFirstPlayShowsTheHelpOnce) {
    auto& app = App::instance();
    app.reset();
    app.mutableOptions().headless = true;
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    scene::registerScenes(app);
    app.loadSceneNow("splash");
    for (int f = 0; f < 21 && app.scene()->name() == "splash"; ++f) app.runFrames(1);
    ASSERT_EQ(app.scene()->name(), "ball");
    flow = game::globalController::getInstance();
    help = game::instructions::findInstance();
    menu = game::mainMenu::findInstance();
    course = course::sceneController::getInstance();
    frames(2);
    EXPECT_EQ(camera(), "main");
    EXPECT_TRUE(course->pause_bool);
    EXPECT_TRUE(menu->enabled());

    tap(menu->play_button);
    EXPECT_EQ(camera(), "game");
    EXPECT_EQ(help->status, instructionsStatus::here);
    EXPECT_TRUE(flow->alreadyShownInstructions);
    // The course waits frozen under the help screen.
    const float x = game::player::getInstance()->motion.pos.x;
    frames(30);
    EXPECT_TRUE(course->pause_bool);
    EXPECT_EQ(game::player::getInstance()->motion.pos.x, x);
    // The back key closes the help screen as its play button would.
    frame({}, -1, true);
    EXPECT_EQ(help->status, instructionsStatus::disappearing);
    frames(17);
    EXPECT_EQ(help->status, instructionsStatus::gone);
    EXPECT_FALSE(course->pause_bool);
    frames(20);
    EXPECT_GT(game::player::getInstance()->motion.pos.x, x);

    // Home and play again: straight into the run, no help screen.
    flow->toMainMenu();
    EXPECT_TRUE(course->pause_bool);
    frame();
    tap(menu->play_button);
    EXPECT_EQ(camera(), "game");
    EXPECT_EQ(help->status, instructionsStatus::gone);
    EXPECT_FALSE(course->pause_bool);
}

TEST_F(ScreenFlow, HelpPlayButtonResumesTheCourseOnlyWhenReleasedInside) {
    load(1280, 720);
    frame();
    tap(menu->play_button);
    ASSERT_EQ(help->status, instructionsStatus::here);
    // Its shadow is the frame's inner shadow (four bands) handed over by the foreground.
    ASSERT_TRUE(help->shadowMesh);
    EXPECT_EQ(help->shadowMesh->triangles().size(), 24u);
    EXPECT_TRUE(help->shadow->renderer()->visible());
    const auto& b = help->play_bounds;
    ASSERT_LT(b.minX, b.maxX);
    // Pressed on the button and dragged off: nothing.
    frame({{1, {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2}, TouchPhase::Began}});
    frame({{1, {b.minX - 5, b.minY - 5}, TouchPhase::Ended}});
    frames(20);
    EXPECT_EQ(help->status, instructionsStatus::here);
    EXPECT_TRUE(course->pause_bool);
    tap(b);
    frames(17);
    EXPECT_EQ(help->status, instructionsStatus::gone);
    EXPECT_FALSE(course->pause_bool);
}

TEST_F(ScreenFlow, TheStartOptionOpensEachScreenAsItsButtonWould) {
    const struct {
        const char* start;
        const char* camera;
        bool helpShown;
    } cases[] = {{"", "main", false},
                 {"menu", "main", false},
                 {"game", "game", false},
                 {"store", "store", false},
                 {"scores", "score", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        load(1136, 640, c.start);
        frame();
        EXPECT_EQ(camera(), c.camera);
        EXPECT_EQ(help->status == instructionsStatus::here, c.helpShown);
        EXPECT_EQ(course->pause_bool, std::string(c.camera) != "game");
    }
}

TEST_F(ScreenFlow, CreditsDropInKeepTheTitleScreenInertAndLeave) {
    load(1024, 768);
    frame();
    tap(menu->credits_button);
    EXPECT_FALSE(menu->enabled());
    EXPECT_EQ(credits->status, game::creditsMenuStatus::appearing);
    for (int f = 0; f < 40 && credits->status != game::creditsMenuStatus::here; ++f) frame();
    ASSERT_EQ(credits->status, game::creditsMenuStatus::here);
    EXPECT_NEAR(credits->animT, 17 * 0.016f, 1e-4f);  // 17 steps in
    EXPECT_NEAR(credits->transform().localPosition().y, 0, 1e-4f);
    // The panel keeps a depth scale: its children stay in front of it.
    EXPECT_EQ(credits->transform().localScale().z, 1);
    // The title screen's buttons do not answer while the panel is up, nor does the back key.
    tap(menu->play_button);
    frame({}, -1, true);
    EXPECT_EQ(camera(), "main");
    EXPECT_EQ(credits->status, game::creditsMenuStatus::here);

    tap(credits->back_button);
    EXPECT_EQ(credits->status, game::creditsMenuStatus::disappearing);
    int steps = 0;
    while (credits->status != game::creditsMenuStatus::gone && steps < 40) {
        frame();
        ++steps;
    }
    EXPECT_NEAR(credits->animT, 13 * 0.016f, 1e-4f);  // 13 steps out
    EXPECT_TRUE(menu->enabled());
    EXPECT_FALSE(credits->enabled());
    tap(menu->play_button);
    EXPECT_EQ(camera(), "game");
}

TEST_F(ScreenFlow, TitleButtonsMeetAtTheirSeamsAndTheEyesBlinkAfterFiveSeconds) {
    for (auto [w, h] : {std::pair{1136, 640}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        load(w, h);
        const auto &play = menu->play_button, &store = menu->store_button, &scores = menu->score_button;
        EXPECT_EQ(play.minY, store.maxY);
        EXPECT_EQ(store.minY, scores.maxY);
        EXPECT_LT(scores.minY, scores.maxY);
        // A tap exactly on a seam is for neither button; just above it is play's.
        const float x = (play.minX + play.maxX) / 2;
        frame({{1, {x, play.minY}, TouchPhase::Began}});
        frame({{1, {x, play.minY}, TouchPhase::Ended}});
        EXPECT_EQ(camera(), "main");
        if (w * 3 == h * 4) {  // the tablet's fixed credits place
            const auto p = menu->credits_sprite->gameObject().transform().localPosition();
            EXPECT_FLOAT_EQ(p.x, 1.007f);
            EXPECT_FLOAT_EQ(p.y, -0.706f);
        }
    }
    auto* eye = menu->blink_l->gameObject().renderer();
    int f = 2;  // the title screen's frame steps so far (the seam tap)
    while (!eye->visible() && f < 400) {
        frame();
        ++f;
    }
    EXPECT_GE(f, 313);
    EXPECT_LE(f, 313 + 8);  // plus the eye's own wait of up to 0.1 s
    frames(20);
    EXPECT_FALSE(eye->visible()) << "the eyelid hides again when its clip has played";
}

TEST_F(ScreenFlow, HoldingTheDebugMailButtonAsksInsteadOfClicking) {
    load(1136, 640);
    frame();
    auto& b = menu->store_button;
    b.isEmailButton = true;
    const Vec2 at{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    frame({{1, at, TouchPhase::Began}});
    for (int i = 0; i < 300; ++i) frame({{1, at, TouchPhase::Stationary}});
    auto* box = game::dialog::findInstance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->status, game::dialogStatus::gone);
    // Lifting the finger now opens the prompt, and is not also a click.
    frame({{1, at, TouchPhase::Ended}});
    EXPECT_NE(box->status, game::dialogStatus::gone);
    EXPECT_EQ(camera(), "main");
    EXPECT_FALSE(b.currentlyPushed);
}

TEST_F(ScreenFlow, PauseCornerActsOnTheFrameATouchBeginsAndTheBackKeyToggles) {
    load(1136, 640, "game");
    frames(5);
    ASSERT_FALSE(course->pause_bool);
    const Vec2 corner{40, 600};
    frame({{1, corner, TouchPhase::Began}});
    EXPECT_TRUE(course->pause_bool);
    // A finger resting on the corner does not reopen and close it.
    for (int i = 0; i < 30; ++i) frame({{1, corner, TouchPhase::Stationary}});
    EXPECT_TRUE(course->pause_bool);
    frame({{1, corner, TouchPhase::Ended}});
    EXPECT_TRUE(course->pause_bool);
    // The pause menu is up by now; the next tap closes it, and the course runs
    // again once it has left.
    ASSERT_EQ(pauseMenu()->status, game::pauseStatus::here);
    frame({{1, corner, TouchPhase::Began}});
    EXPECT_EQ(pauseMenu()->status, game::pauseStatus::disappearing);
    frame({{1, corner, TouchPhase::Ended}});
    frames(16);
    EXPECT_FALSE(course->pause_bool);
    // The back key opens and closes it the same way.
    frame({}, -1, true);
    EXPECT_TRUE(course->pause_bool);
    frames(17);
    frame({}, -1, true);
    frames(17);
    EXPECT_FALSE(course->pause_bool);
    // On the title screen the corner and the back key leave the course alone.
    flow->toMainMenu();
    frame({}, -1, true);
    tap(game::buttonBounds(platform::Bounds{{0.125f - 1136.0f / 640, 0.875f, 0}, {0.2f, 0.2f, 0}}, {0, 0, 0}));
    EXPECT_TRUE(course->pause_bool);
    EXPECT_EQ(camera(), "main");
}

TEST_F(ScreenFlow, GoingToTheBackgroundPausesOnlyAFreeRunningGame) {
    load(1136, 640);
    frame({}, 1);
    EXPECT_EQ(camera(), "main");  // the title screen: nothing to pause
    frame({}, 0);
    tap(menu->play_button);
    ASSERT_EQ(help->status, instructionsStatus::here);
    frame({}, -1, true);  // the help screen starts leaving ...
    ASSERT_EQ(help->status, instructionsStatus::disappearing);
    frame({}, 1);  // ... when the window loses focus
    frames(20);
    EXPECT_EQ(help->status, instructionsStatus::gone);
    EXPECT_TRUE(course->pause_bool) << "the run must not start unattended";
    frame({}, 0);
    EXPECT_TRUE(course->pause_bool) << "coming back never resumes by itself";
    EXPECT_EQ(pauseMenu()->status, game::pauseStatus::here);
    frame({}, -1, true);
    frames(17);
    EXPECT_FALSE(course->pause_bool);
    frame({}, 1);
    EXPECT_TRUE(course->pause_bool);
}

TEST(InputAreasAtEveryShape, CornerAndJumpAreasEdgesOutside) {
    // (screen, point, jumps, pauses); the corner square is H/8 on a side and
    // the jump area the lower 7/8 of the height, both open at their edges.
    struct Case {
        int w, h;
        Vec2 at;
        bool jumps, pauses;
    };
    const Case cases[] = {
        {1280, 720, {45, 675}, false, true},  {1280, 720, {45, 629}, true, false}, {1280, 720, {90, 675}, false, false},
        {1280, 720, {45, 630}, false, false}, {1136, 640, {40, 600}, false, true}, {1136, 640, {80, 600}, false, false},
        {1136, 640, {600, 559}, true, false}, {960, 640, {40, 600}, false, true},  {960, 640, {0, 300}, false, false},
        {960, 640, {959, 300}, true, false},  {1024, 768, {48, 720}, false, true}, {1024, 768, {48, 671}, true, false},
        {1024, 768, {1000, 1}, true, false},  {1024, 768, {500, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.at.x) + "," +
                     std::to_string(c.at.y));
        platform::Screen::set(c.w, c.h, 326);
        const float r = float(c.w) / float(c.h);
        const game::buttonBounds jump(platform::Bounds{{0, -0.125f, 0}, {2 * r, 1.75f, 0}}, {0, 0, 0});
        const game::buttonBounds pause(platform::Bounds{{0.125f - r, 0.875f, 0}, {0.25f, 0.25f, 0}}, {0, 0, 0});
        EXPECT_EQ(jump.contains(c.at), c.jumps);
        EXPECT_EQ(pause.contains(c.at), c.pauses);
    }
}

TEST_F(ScreenFlow, HelpPlayRectangleCoversTheDrawnButtonAtEveryShape) {
    for (auto [w, h] : {std::pair{1280, 720}, {1136, 640}, {960, 640}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        load(w, h);
        frame();
        tap(menu->play_button);
        ASSERT_EQ(help->status, instructionsStatus::here);
        // Checked on the frame the screen appears: it must be drawn right at once.
        const auto* mesh = help->play_sprite->mesh();
        ASSERT_NE(mesh, nullptr);
        auto* cam = game::cameraFollow::getInstance()->gameObject().getComponent<platform::Camera>();
        const platform::Mat4 m = help->play_sprite->transform().localToWorld();
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (const auto& v : mesh->vertices()) {
            const platform::Vec4 wp = m * platform::Vec4(v, 1);
            const Vec2 px = cam->worldToPixel({wp.x, wp.y, wp.z}, float(w), float(h));
            lo[0] = std::min(lo[0], px.x), lo[1] = std::min(lo[1], px.y);
            hi[0] = std::max(hi[0], px.x), hi[1] = std::max(hi[1], px.y);
        }
        const auto& b = help->play_bounds;
        EXPECT_NEAR(b.minX, lo[0], 1);
        EXPECT_NEAR(b.maxX, hi[0], 1);
        EXPECT_NEAR(b.minY, lo[1], 1);
        EXPECT_NEAR(b.maxY, hi[1], 1);
        // And the whole button is on the screen.
        EXPECT_GE(lo[0], 0);
        EXPECT_LE(hi[0], float(w));
        EXPECT_GE(lo[1], 0);
        EXPECT_LE(hi[1], float(h));
    }
}

}  // namespace
