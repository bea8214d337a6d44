/*
 * Builds a small heads-up display under a game camera and checks its hearts, its pause button and
 * the placing of its two number displays. updateHearts() turns a health value into full or empty
 * clips and may start a pop, which update() then plays through the heart's scale. The layout
 * depends on the screen shape, so make() sets the screen before it creates any object. Objects
 * belong to the current scene, and reset() invalidates every reference taken from the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../sprites/atlasFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

using game::movie;
using game::ui;

namespace {

// One frame per clip: nothing animates by itself, so a change on screen comes from the HUD
// switching clips or scales.
game::movieClip clip(const char* name, const char* image) {
    game::movieClip c;
    c.clipName = name;
    c.imageFileName = image;
    c.frames = {0};
    c.framesPerSeconds = 30;
    return c;
}

class uiTest : public ::testing::Test {
protected:
    uiTest() {
        fixture::addAtlas("hud_test", 128, 64,
                          {{.name = "full", .w = 40, .h = 40}, {.name = "empty", .x = 48, .w = 40, .h = 40}});
        reset();
    }

    /// A fresh scene holding only the clip library.
    void reset() {
        // The old scene goes before the new one is built; assigning directly would keep both alive
        // for a moment. lib points into the scene, so it has to be taken anew right after.
        scenePtr.reset();
        scenePtr = std::make_unique<platform::Scene>("test");
        lib = &scenePtr->createObject("library").addComponent<game::movieLibrary>();
        lib->jsonFile = "hud_test";
        lib->clips = {clip("hud_pause", "full"),    clip("heartA", "full"),        clip("heartB", "full"),
                      clip("heartC", "full"),       clip("heartA_empty", "empty"), clip("heartB_empty", "empty"),
                      clip("heartC_empty", "empty")};
    }

    // The HUD under a game camera on a w x h screen; hearts at x0, x0 + d, x0 + 2d.
    ui& make(int w, int h, float x0 = 2.4f, float d = 0.17f, bool createAll = true) {
        platform::Screen::set(w, h, 326);
        platform::Scene& scene = *scenePtr;
        auto& camObj = scene.createObject("camera");
        camObj.addComponent<game::cameraFollow>();
        // The hearts and the pause button hang under this object, while the two displays made
        // further down hang directly under the camera.
        auto& hudObj = scene.createObject("ui", &camObj.transform());
        auto& hud = hudObj.addComponent<ui>();
        const char* names[3] = {"heartA", "heartB", "heartC"};
        for (size_t i = 0; i < 3; ++i) {
            auto& o = scene.createObject(names[i], &hudObj.transform());
            o.transform().setLocalPosition({x0 + d * float(i), 1.2f, 2.9f});
            auto& m = o.addComponent<movie>();
            m.library = lib;
            m.clipName = names[i];
            hud.hearts[i] = &m;
        }
        auto& p = scene.createObject("pause", &hudObj.transform());
        p.transform().setLocalPosition({-0.95f, 0.5f, 1.0f});
        hud.pause = &p.addComponent<movie>();
        hud.pause->library = lib;
        hud.pause->clipName = "hud_pause";
        for (int k = 0; k < 2; ++k) {
            auto& o = scene.createObject(k == 0 ? "coins" : "meters", &camObj.transform());
            o.transform().setLocalPosition({k == 0 ? -0.4f : 0.45f, 0.2f, 0.5f});
            auto& display = o.addComponent<game::points>();
            display.scaleToCamera = false;
            (k == 0 ? hud.coinPoints : hud.meters) = &display;
        }
        // Without createAll nothing has been awakened yet, which lets a test call the HUD first.
        if (createAll) scene.awakeAll();
        return hud;
    }

    // A heart's object and its full clip share one name, so a match means full. Any other clip
    // reads as empty.
    std::string shown(const ui& hud) const {
        std::string out;
        for (movie* h : hud.hearts) out += h->getCurrentClipName() == std::string(h->gameObject().name()) ? 'F' : 'e';
        return out;
    }

    // Screen size is process-wide and make() changes it, so each test hands back the usual one.
    ~uiTest() override { platform::Screen::set(1136, 640, 326); }

    // First member, so destroyed last: the scene goes while the scope that holds the atlas still
    // exists.
    fixture::scope s;
    std::unique_ptr<platform::Scene> scenePtr;
    game::movieLibrary* lib = nullptr;
};

TEST_F(uiTest, HeartsShowHealthAndPopWhenRegained) {
    struct row {
        int from, to;
        const char* hearts;  // F full, e empty, left to right
        int pops;            // heart that pops, -1 none
    };
    // Heart i is full while i is below the health. Only the topmost regained heart pops, so 1 to 3
    // pops heart 2 alone, and the first heart does not pop on 0 to 1. Values outside 0 to 3 leave
    // the picture as it was.
    const row rows[] = {
        {3, 0, "eee", -1}, {0, 1, "Fee", -1}, {1, 2, "FFe", 1},  {2, 3, "FFF", 2},   {1, 3, "FFF", 2},
        {3, 2, "FFe", -1}, {2, 2, "FFe", -1}, {3, 5, "FFF", -1}, {3, -1, "FFF", -1},
    };
    ui& hud = make(1136, 640);
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " -> " + std::to_string(r.to));
        hud.updateHearts(r.from);
        // Clears pops started by the setup call. Before the row 3 to 5 the health is 2, so setting
        // 3 starts heart 2, and that would be counted as the row's own pop.
        hud.heartsScaleTs = {-1, -1, -1};
        hud.updateHearts(r.to);
        EXPECT_EQ(shown(hud), r.hearts);
        // A timer at 0 is a pop that has just begun; -1 is idle.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hud.heartsScaleTs[size_t(i)] == 0, i == r.pops) << "heart " << i;
    }
}

TEST_F(uiTest, OutOfRangeHealthIsRememberedForTheNextPop) {
    ui& hud = make(1136, 640);
    hud.updateHearts(1);
    // The range check stops the drawing but not the remembering. Had 1 stayed stored, the step to
    // 2 would pop heart 1, as in the table above.
    hud.updateHearts(7);
    EXPECT_EQ(shown(hud), "Fee");
    EXPECT_EQ(hud.oldHealth, 7);
    hud.updateHearts(2);  // 7 is not below 2: no pop
    EXPECT_EQ(hud.heartsScaleTs[1], -1);
}

TEST_F(uiTest, PopRunsTheCurveAndEndsAtFullSize) {
    ui& hud = make(1136, 640);
    hud.updateHearts(2);
    hud.updateHearts(3);
    std::vector<float> scales;
    // The step that ends the pop is still recorded, so the last scale in the list is the one the
    // heart rests at.
    for (int k = 0; k < 25 && hud.heartsScaleTs[2] >= 0; ++k) {
        hud.update();
        scales.push_back(hud.hearts[2]->transform().localScale().x);
    }
    EXPECT_EQ(hud.heartsScaleTs[2], -1);
    ASSERT_FALSE(scales.empty());
    EXPECT_FLOAT_EQ(scales.front(), 1);
    // Steps sample the curve and can miss its exact top, hence the tolerance.
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.8f, 0.02f);
    EXPECT_FLOAT_EQ(scales.back(), 1);  // settles exactly, like the hearts that did not pop
    EXPECT_EQ(hud.hearts[0]->transform().localScale().x, 1);
}

TEST_F(uiTest, FitsHeartsPauseAndDisplaysToTheScreenShape) {
    struct row {
        int w, h;
        std::array<float, 3> heartX;
        float coinsX, metersX, displaysY;
    };
    // Screen shape relative to 1.775: about 1.002 for 1280 x 720 and 1.5 / 1.775 = 0.845 for 960 x
    // 640. The first heart's x is multiplied by it, 2.4 becoming about 2.028, while the 0.17 gaps
    // keep their size. The 1024 x 768 row has fixed places instead: the formula would give about
    // 1.803, not 1.835.
    const float phone = (1280.0f / 720.0f) / 1.775f, tall = (960.0f / 640.0f) / 1.775f;
    const row rows[] = {
        {1280, 720, {2.4f * phone, 2.4f * phone + 0.17f, 2.4f * phone + 0.34f}, -0.4f, 0.45f, 0.2f},
        {960, 640, {2.4f * tall, 2.4f * tall + 0.17f, 2.4f * tall + 0.34f}, -0.4f, 0.45f, 0.2f},
        {1024, 768, {1.83514f, 1.969423f, 2.098f}, -0.3230047f, 0.3f, 0.2f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.w);
        // Fitting moves the objects, so each screen size starts from a new scene with the original
        // positions.
        reset();
        ui& hud = make(r.w, r.h);
        hud.ensureStarted();
        for (size_t i = 0; i < 3; ++i) {
            const platform::Vec3 p = hud.hearts[i]->transform().localPosition();
            EXPECT_NEAR(p.x, r.heartX[i], 1e-5f) << "heart " << i;
            EXPECT_FLOAT_EQ(p.y, 1.2f);
            // The scale grows with the object's depth, 2.9 for hearts and 1.0 for the pause
            // button, and does not depend on the screen. Hearts carry an extra factor of 1.53.
            EXPECT_FLOAT_EQ(hud.hearts[i]->scale, 2.9f * 0.57735026f * 0.5f * 1.53f);
        }
        EXPECT_FLOAT_EQ(hud.pause->scale, 1.0f * 0.57735026f * 0.5f);
        const float wide = float(r.w) / float(r.h) / 1.775f;
        EXPECT_NEAR(hud.pause->transform().localPosition().x, -0.95f * wide, 1e-5f);
        EXPECT_NEAR(hud.coinPoints->transform().localPosition().x, r.coinsX, 1e-6f);
        EXPECT_NEAR(hud.meters->transform().localPosition().x, r.metersX, 1e-6f);
        EXPECT_NEAR(hud.meters->transform().localPosition().y, r.displaysY, 1e-6f);
        EXPECT_FLOAT_EQ(hud.meters->transform().localPosition().z, 0.5f);
    }
}

TEST_F(uiTest, HeartsAskedForWhileTheSceneIsCreatedAreLaidOutFirst) {
    // A tablet: the displays' fixed places must win over their own camera fit.
    ui& hud = make(1024, 768, 2.4f, 0.17f, false);
    // Nothing is awake yet, so this call has to bring up and lay out the HUD itself before it can
    // show two hearts.
    hud.updateHearts(2);
    EXPECT_EQ(shown(hud), "FFe");
    EXPECT_NEAR(hud.hearts[2]->transform().localPosition().x, 2.098f, 1e-6f);
    EXPECT_NEAR(hud.coinPoints->transform().localPosition().x, -0.3230047f, 1e-6f);
    scenePtr->awakeAll();  // the rest of the scene's creation changes nothing
    EXPECT_NEAR(hud.coinPoints->transform().localPosition().x, -0.3230047f, 1e-6f);
    EXPECT_EQ(shown(hud), "FFe");
}

TEST_F(uiTest, InstanceAndHiding) {
    ui& hud = make(1136, 640);
    hud.ensureStarted();
    EXPECT_EQ(ui::getInstance(), &hud);
    // Hiding reaches the hearts only; the pause button has to stay visible.
    hud.setHeartsVisible(false);
    for (movie* h : hud.hearts) EXPECT_FALSE(h->gameObject().renderer()->visible());
    EXPECT_TRUE(hud.pause->gameObject().renderer()->visible());
    hud.setHeartsVisible(true);
    for (movie* h : hud.hearts) EXPECT_TRUE(h->gameObject().renderer()->visible());
}

}  // namespace
