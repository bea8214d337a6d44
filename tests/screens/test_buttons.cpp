// The touch buttons: rectangles from the flat and the perspective mappings, the
// strict edge test, and the click, hold and debug-mail protocols frame by frame
// with the look they give and the sounds they play.
#include <gtest/gtest.h>

#include <string>

#include "platform/App.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullAudio.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "screens/spriteButton.hpp"
#include "sound/soundFiles.hpp"
#include "sprites/atlasSprite.hpp"
#include "sprites/buttonBounds.hpp"

namespace {

using platform::App;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

TEST(ButtonRect, FlatMappingOfAUnitSpriteAtTheOrigin) {
    platform::Screen::set(1920, 1080, 326);
    const game::buttonBounds b(platform::Bounds{{0, 0, 0}, {1, 1, 0}}, {0, 0, 0});
    EXPECT_FLOAT_EQ(b.minX, 690);
    EXPECT_FLOAT_EQ(b.maxX, 1230);
    EXPECT_FLOAT_EQ(b.minY, 270);
    EXPECT_FLOAT_EQ(b.maxY, 810);
    // Edges are outside; one pixel in is inside.
    const struct {
        Vec2 at;
        bool inside;
    } cases[] = {{{690, 500}, false}, {{1230, 500}, false}, {{900, 270}, false}, {{900, 810}, false},
                 {{691, 271}, true},  {{1229, 809}, true},  {{960, 540}, true}};
    for (const auto& c : cases) EXPECT_EQ(b.contains(c.at), c.inside) << c.at.x << "," << c.at.y;
}

TEST(ButtonRect, PerspectiveMappingAndItsClamp) {
    // A sprite of half size 0.25 at (0.5, 0.2) in front of a camera at depth 2
    // (half-height 2 tan 30°), world scale 1, on a 1000 x 500 screen.
    const float hf = 0.57735026f, d = 2 * hf;
    auto b = game::buttonBounds::perspective({0.25f, 0.25f}, {1, 1}, 1, {0.5f, 0.2f, 2}, hf, 1, 1000, 500);
    auto px = [&](float x) { return (x * d + 2 * d) / (4 * d) * 1000; };
    auto py = [&](float y) { return (y * d + d) / (2 * d) * 500; };
    EXPECT_NEAR(b.minX, px(0.25f), 1e-3f);
    EXPECT_NEAR(b.maxX, px(0.75f), 1e-3f);
    EXPECT_NEAR(b.minY, py(-0.05f), 1e-3f);
    EXPECT_NEAR(b.maxY, py(0.45f), 1e-3f);
    // Enlarged past the screen, the rectangle stops at the edges.
    b = game::buttonBounds::perspective({0.25f, 0.25f}, {1, 1}, 1, {1.9f, 0.9f, 2}, hf, 1.5f, 1000, 500);
    EXPECT_FLOAT_EQ(b.maxX, 1000);
    EXPECT_FLOAT_EQ(b.maxY, 500);
    const struct {
        float x, lo, hi, want;
    } ranges[] = {{-1, 0, 2, 0}, {3, 0, 2, 1}, {0.5f, 0, 2, 0.25f}, {0, 0, 2, 0}, {2, 0, 2, 1}};
    for (const auto& r : ranges) EXPECT_FLOAT_EQ(game::buttonBounds::range(r.x, r.lo, r.hi), r.want) << r.x;
}

/// A scene with the game's sound controller (the buttons' default sounds) and
/// one picture at the world origin drawn at scale 2: its flat rectangle on a
/// 1136 x 640 screen is x 448..688, y 200..440.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        auto& app = App::instance();
        app.reset();
        app.registerScene("buttons", [this](platform::Scene& s) {
            soundFiles::addGameSoundController(s);
            auto& obj = s.createObject("picture");
            obj.transform().setLocalScale({2, 2, 2});
            obj.transform().setLocalPosition({0, 0, 0.25f});
            picture = &obj.addComponent<platform::SpriteRenderer>();
            picture->setSprite(game::atlasSprite("credits_json", "credits_back", 320));
        });
        app.loadSceneNow("buttons");
        platform::nullAudio()->clearPlays();
    }
    void TearDown() override {
        App::instance().reset();
        platform::Resources::setAssetDir({});
        platform::Log::setQuiet(false);
    }
    /// Plays of the push (entry 2) and release (entry 3) sounds so far.
    static int plays(const char* prefix) {
        int n = 0;
        for (const auto& p : platform::nullAudio()->plays()) n += p.clip.rfind(prefix, 0) == 0;
        return n;
    }
    static int downs() { return plays("buttonDatas2"); }
    static int ups() { return plays("buttonDatas3"); }
    static Touch touch(TouchPhase phase, bool inside) { return {1, inside ? Vec2{560, 300} : Vec2{900, 300}, phase}; }
    float scaleX() const { return picture->gameObject().transform().localScale().x; }
    float z() const { return picture->gameObject().transform().localPosition().z; }

    platform::SpriteRenderer* picture = nullptr;
};

TEST_F(Buttons, SpriteButtonClickProtocolLookAndSounds) {
    game::spriteButtonNew b(*picture);
    EXPECT_NEAR(b.minX, 448, 0.01f);
    EXPECT_NEAR(b.maxX, 688, 0.01f);
    EXPECT_NEAR(b.minY, 200, 0.01f);
    EXPECT_NEAR(b.maxY, 440, 0.01f);
    EXPECT_FLOAT_EQ(b.defaultZ, 0.25f);
    struct Step {
        TouchPhase phase;
        bool inside;
        bool clicked, pushed;
        float scale, z;
        int downs, ups;
    };
    using P = TouchPhase;
    const Step steps[] = {
        {P::Began, true, false, true, 2.4f, -0.5f, 1, 0},       // push: larger, forward, push sound
        {P::Stationary, true, false, true, 2.4f, -0.5f, 1, 0},  // resting: no second push sound
        {P::Moved, false, false, false, 2, 0.25f, 1, 0},        // slides off: normal look
        {P::Moved, true, false, true, 2.4f, -0.5f, 2, 0},       // back on: pushed again
        {P::Ended, true, true, false, 2, 0.25f, 2, 1},          // lifts inside: click, release sound
        {P::Began, false, false, false, 2, 0.25f, 2, 1},        // begins outside ...
        {P::Ended, true, true, false, 2, 0.25f, 2, 2},          // ... ends inside: still a click
        {P::Began, true, false, true, 2.4f, -0.5f, 3, 2},
        {P::Ended, false, false, false, 2, 0.25f, 3, 2},      // began inside, lifted outside: nothing
        {P::Canceled, true, false, true, 2.4f, -0.5f, 4, 2},  // a canceled touch keeps it pushed
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(b.update(touch(s.phase, s.inside)), s.clicked);
        EXPECT_EQ(b.currentlyPushed, s.pushed);
        EXPECT_FLOAT_EQ(scaleX(), s.scale);
        EXPECT_FLOAT_EQ(z(), s.z);
        EXPECT_EQ(downs(), s.downs);
        EXPECT_EQ(ups(), s.ups);
    }
    b.resetHold();
    EXPECT_FALSE(b.currentlyPushed);
    EXPECT_FLOAT_EQ(scaleX(), 2);
    EXPECT_FLOAT_EQ(z(), 0.25f);
}

TEST_F(Buttons, PerspectiveButtonIntAndHoldProtocols) {
    game::buttonBounds b(platform::Bounds{{0, 0, 0}, {0.75f, 0.75f, 0}}, {0, 0, 0});
    b.spriteTransform = &picture->gameObject().transform();
    picture->gameObject().transform().setLocalScale({1, 1, 1});
    struct Step {
        TouchPhase phase;
        bool inside;
        int result;
        bool big;
        int downs, ups;
    };
    using P = TouchPhase;
    const Step clicks[] = {{P::Began, true, 2, true, 1, 0},   {P::Stationary, true, 2, true, 1, 0},
                           {P::Ended, true, 1, false, 1, 1},  {P::Began, true, 2, true, 2, 1},
                           {P::Moved, false, 0, false, 2, 1}, {P::Ended, false, 0, false, 2, 1}};
    int i = 0;
    for (const Step& s : clicks) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(b.updateInt(touch(s.phase, s.inside)), s.result);
        EXPECT_EQ(b.buttonIsBig(), s.big);
        EXPECT_EQ(downs(), s.downs);
        EXPECT_EQ(ups(), s.ups);
    }
    // The hold protocol keeps the pushed look after a release inside, silently.
    const struct {
        TouchPhase phase;
        bool inside, released, big;
        int downs;
    } holds[] = {{P::Began, true, false, true, 3},
                 {P::Stationary, true, false, true, 3},
                 {P::Ended, true, true, true, 3},
                 {P::Began, false, false, false, 3}};
    for (const auto& s : holds) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(b.updateHold(touch(s.phase, s.inside)), s.released);
        EXPECT_EQ(b.buttonIsBig(), s.big);
        EXPECT_EQ(downs(), s.downs);
        EXPECT_EQ(ups(), 1);
    }
}

TEST_F(Buttons, OpeningTheDebugMailPromptTakesTheTouch) {
    game::spriteButtonNew b(*picture);
    b.isEmailButton = true;
    // 301 calls held inside pass the 5 s (a fixed 0.016666 a call).
    b.update(touch(TouchPhase::Began, true));
    for (int k = 0; k < 300; ++k) b.update(touch(TouchPhase::Stationary, true));
    EXPECT_GT(b.emailButtonTime, 5);
    // The next call opens the prompt even when its touch has already ended
    // inside, and that touch is not also a click.
    EXPECT_FALSE(b.update(touch(TouchPhase::Ended, true)));
    EXPECT_EQ(b.emailButtonTime, 0);
    EXPECT_EQ(ups(), 0);
    EXPECT_FALSE(b.currentlyPushed);
    EXPECT_FLOAT_EQ(scaleX(), 2);
    // A hold broken off (a touch outside) starts counting again.
    b.update(touch(TouchPhase::Began, true));
    b.update(touch(TouchPhase::Moved, false));
    EXPECT_EQ(b.emailButtonTime, 0);
}

TEST_F(Buttons, StripButtonsUseTheShiftedRectangleWithoutLookOrSound) {
    game::spriteButtonNew b(*picture);
    // Shifted by one flat unit to the right: 320 px on a 640 px high screen.
    const Vec2 offset{1, 0};
    const Touch inShifted{1, {900, 300}, TouchPhase::Moved}, inPlace{1, {560, 300}, TouchPhase::Ended};
    EXPECT_FALSE(b.updateBallButton(inShifted, offset, 0));
    EXPECT_TRUE(b.currentlyPushed);
    EXPECT_FALSE(b.updateBallButton(inPlace, offset, 0));
    EXPECT_TRUE(b.updateBallButton({1, {900, 300}, TouchPhase::Ended}, offset, 0));
    EXPECT_FALSE(b.currentlyPushed);
    EXPECT_FLOAT_EQ(scaleX(), 2);
    EXPECT_EQ(downs() + ups(), 0);
    EXPECT_TRUE(b.contains({1007, 439}, offset));
    EXPECT_FALSE(b.contains({1008, 300}, offset));
}

TEST_F(Buttons, Texts) {
    game::buttonBounds plain(platform::Bounds{{0, 0, 0}, {0.5f, 0.5f, 0}}, {0, 0, 0});
    EXPECT_EQ(plain.ToString(), "buttonBounds: 488, 648, 240, 400");
    game::spriteButtonNew b(*picture);
    EXPECT_EQ(b.ToString(), "spriteButtonBounds: minX: 448, maxX: 688, minY: 200, maxY: 440");
}

}  // namespace
