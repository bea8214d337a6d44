// The store's ball strip as arithmetic: where the balls lie and where the far
// end is on each screen shape, the glide back after opening, drags with their
// rubber band beyond the ends, flings with their fading speed and the pull back
// of an overshoot; and the prices read from the tags' clip names.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "screens/storeMenu.hpp"
#include "screens/storeStrip.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace {

using game::storeStrip;

/// A strip laid out for this aspect as the store does it (24 balls).
storeStrip laidOut(float aspect) {
    storeStrip s;
    s.rightLimit = storeStrip::rightLimitFor(aspect, storeStrip::ballX(23, aspect));
    return s;
}

TEST(StoreStrip, OpensScrolledAndGlidesBackToTheFirstBallsOnEveryScreenShape) {
    // Far end worked out by hand: last ball at x0 + k * (0.65 * 23 - 1.3), limit = 0.7 A - that.
    const struct {
        const char* shape;
        float aspect, firstX, rightLimit;
    } cases[] = {
        {"4:3 tablet", 4.0f / 3, 0.27f - 0.88f * 1.3f, 0.7f * 4 / 3 - (0.27f + 0.88f * 13.65f)},
        {"3:2 phone", 1.5f, -1.3f * 1.5f / 1.775f, 0.7f * 1.5f - 13.65f * 1.5f / 1.775f},
        {"16:9 phone", 16.0f / 9, -1.3f * (16.0f / 9) / 1.775f, 0.7f * 16 / 9 - 13.65f * (16.0f / 9) / 1.775f},
        {"19.5:9 phone", 19.5f / 9, -1.3f * (19.5f / 9) / 1.775f, 0.7f * 19.5f / 9 - 13.65f * (19.5f / 9) / 1.775f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        storeStrip s = laidOut(c.aspect);
        EXPECT_NEAR(storeStrip::ballX(0, c.aspect), c.firstX, 1e-4f);
        EXPECT_NEAR(s.rightLimit, c.rightLimit, 1e-3f);
        // The last ball stops 0.7 A right of the middle: still inside the view at the far end.
        EXPECT_LT(storeStrip::ballX(23, c.aspect) + s.rightLimit, c.aspect);

        s.open(true);
        EXPECT_FLOAT_EQ(s.x, s.rightLimit * 0.25f);
        int steps = 0;
        float before = s.x;
        while (s.scrollToBeginning && steps < 600) {
            s.glide();
            ++steps;
            // Straight home: never past the start, never back towards the end.
            ASSERT_LE(s.x, 0.0f);
            ASSERT_GE(s.x, before);
            before = s.x;
        }
        EXPECT_FALSE(s.scrollToBeginning);
        EXPECT_LT(std::fabs(s.x), 0.01f);
        // Home within two seconds of fixed steps.
        EXPECT_LT(steps, 120);
    }
}

TEST(StoreStrip, OpeningWithoutGlideStaysWhereItOpened) {
    storeStrip s = laidOut(16.0f / 9);
    s.open(false);
    const float x = s.x;
    for (int i = 0; i < 60; ++i) s.glide();
    EXPECT_FLOAT_EQ(s.x, x);
}

TEST(StoreStrip, DragFollowsTheFingerAndAtAThirdBeyondEitherEnd) {
    const float ppu = 360;  // 720-pixel screen: half its height a unit
    storeStrip s = laidOut(16.0f / 9);
    s.x = -1;
    s.begin(0, 500);
    s.drag(464, ppu);  // 36 px left: 0.1 units
    EXPECT_NEAR(s.x, -1.1f, 1e-5f);
    EXPECT_EQ(s.recordedOffsetsCount, 1);

    // Past the start (x > 0) a finger move of 0.5 units moves the strip 0.15.
    s.x = 0;
    s.begin(0, 500);
    s.drag(680, ppu);
    EXPECT_NEAR(s.x, 0.15f, 1e-5f);
    // Past the far end likewise.
    s.x = s.rightLimit;
    s.begin(0, 500);
    s.drag(320, ppu);
    EXPECT_NEAR(s.x, s.rightLimit - 0.15f, 1e-5f);
    // Only the last three steps are kept, newest first.
    s.begin(0, 0);
    for (int px : {36, 72, 108, 144}) s.drag(float(px) + 0, ppu);
    EXPECT_EQ(s.recordedOffsetsCount, 3);
    EXPECT_NEAR(s.recordedOffsets[0], s.recordedOffsets[1], 1e-6f);
}

TEST(StoreStrip, ReleaseFlingsWithTheLastStepsAndTheSpeedFades) {
    const float ppu = 360;
    storeStrip s = laidOut(16.0f / 9);
    s.x = -5;
    s.begin(0, 1000);
    for (int i = 1; i <= 3; ++i) s.drag(1000 - 18.0f * float(i), ppu);  // 0.05 units a step, leftwards
    EXPECT_FALSE(s.release());
    EXPECT_NEAR(s.swipeVel, -0.15f / (3 * 0.016f), 1e-4f);
    EXPECT_FALSE(s.touchIsSlider);
    EXPECT_EQ(s.rollingId, -1);
    const float x0 = s.x, v0 = s.swipeVel;
    s.glide();
    EXPECT_NEAR(s.swipeVel, v0 * 0.95f, 1e-5f);
    EXPECT_NEAR(s.x, x0 + v0 * 0.95f * 0.016f, 1e-5f);
    // It comes to rest without reaching either end.
    for (int i = 0; i < 600; ++i) s.glide();
    EXPECT_LT(std::fabs(s.swipeVel), 1e-3f);
    EXPECT_LT(s.x, 0.0f);
    EXPECT_GT(s.x, s.rightLimit);
}

TEST(StoreStrip, ReleasesThatAreTapsAndOvershootThatIsPulledBack) {
    const float ppu = 360;
    // No movement: no speed, and no slow release either (the tap was already seen).
    storeStrip still = laidOut(16.0f / 9);
    still.begin(0, 300);
    EXPECT_FALSE(still.release());
    EXPECT_EQ(still.swipeVel, 0.0f);
    // A tiny movement: slower than a unit a second counts as a tap and stops.
    storeStrip slow = laidOut(16.0f / 9);
    slow.begin(0, 300);
    slow.drag(300.5f, ppu);
    EXPECT_TRUE(slow.release());
    EXPECT_EQ(slow.swipeVel, 0.0f);

    // Let go 0.4 beyond the start: a quarter of the overshoot comes back each step.
    storeStrip over = laidOut(16.0f / 9);
    over.x = 0.4f;
    over.glide();
    EXPECT_NEAR(over.x, 0.3f, 1e-6f);
    over.glide();
    EXPECT_NEAR(over.x, 0.225f, 1e-6f);
    // A hard fling towards the far end overshoots it and settles back on it.
    storeStrip fling = laidOut(16.0f / 9);
    fling.x = fling.rightLimit + 1;
    fling.swipeVel = -40;
    float deepest = fling.x;
    for (int i = 0; i < 600; ++i) {
        fling.glide();
        deepest = std::min(deepest, fling.x);
    }
    EXPECT_LT(deepest, fling.rightLimit);
    EXPECT_NEAR(fling.x, fling.rightLimit, 0.01f);
}

TEST(StoreStrip, AnItemIsInViewWhileAnyPartOfItIs) {
    storeStrip s;
    s.x = -2;
    // Item spanning [2.5, 3.0] relative to the strip: at [0.5, 1.0] on screen.
    EXPECT_TRUE(s.inView(2.5f, 3.0f, -1.75f, 1.75f));
    // Its left edge exactly on the right edge of the view: out.
    EXPECT_FALSE(s.inView(3.75f, 4.25f, -1.75f, 1.75f));
    EXPECT_TRUE(s.inView(3.5f, 4.25f, -1.75f, 1.75f));
    // Its right edge exactly on the left edge: out.
    EXPECT_FALSE(s.inView(-0.5f, 0.25f, -1.75f, 1.75f));
    EXPECT_TRUE(s.inView(-0.5f, 0.5f, -1.75f, 1.75f));
}

TEST(StorePrices, ReadFromTheTagClipNames) {
    const struct {
        const char* clip;
        int price;
    } cases[] = {{"store_1200C", 1200},     {"store_500C", 500},
                 {"store_50000C", 50000},   {"store_0C", 0},
                 {"store_C", -1},           {"store_12x0C", -1},
                 {"store_500", -1},         {"500C", -1},
                 {"store_-5C", -1},         {"", -1},
                 {"store_99999999999C", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(game::storeMenu::priceFromClipName(c.clip), c.price);
    }
    EXPECT_EQ(game::storeMenu::nameFromClipName("store_ballB"), "ballB");
    EXPECT_EQ(game::storeMenu::nameFromClipName("ballB"), "");
}

TEST(StorePrices, ABallWhoseTagNameDoesNotReadIsLoggedAndNotForSale) {
    // A store with two balls on the shipped store clips; the second tag's name is damaged.
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    platform::Prefs::resetInMemory();
    platform::Log::setQuiet(true);
    platform::Log::beginCapture();
    platform::Scene scene("store-test");
    auto& lib = scene.createObject("lib").addComponent<game::movieLibrary>();
    ASSERT_TRUE(lib.loadFromFile("store"));
    auto& strip = scene.createObject("strip");
    auto clip = [&](platform::Transform* parent, const char* name, const char* clipName, float x) -> game::movie& {
        auto& obj = scene.createObject(name, parent);
        obj.transform().setLocalPosition({x, 0, 0});
        obj.addComponent<platform::MeshRenderer>();
        auto& m = obj.addComponent<game::movie>();
        m.library = &lib;
        m.clipName = clipName;
        return m;
    };
    auto& menuObj = scene.createObject("storeMenu");
    game::storeMenu& store = menuObj.addComponent<game::storeMenu>();
    game::movie& b0 = clip(&strip.transform(), "b0", "store_ballB", 0);
    clip(&b0.transform(), "price", "store_500C", 0);
    game::movie& b1 = clip(&strip.transform(), "b1", "store_ballC", 1);
    clip(&b1.transform(), "price", "store_5OOC", 0);
    store.ballsParent = &strip.transform();
    store.balls = {&b0, &b1};
    store.ballsCount = 2;
    scene.awakeAll();

    EXPECT_EQ(store.getBallPrice(0), 500);
    EXPECT_EQ(store.getBallPrice(1), -1);
    EXPECT_TRUE(platform::Log::capturedContains("store_5OOC"));
    store.setMenuState(true);
    EXPECT_TRUE(store.pricesShow[0]);
    EXPECT_FALSE(store.pricesShow[1]);  // no tag for a ball that has no price
    store.OnBallsPush(1);
    EXPECT_TRUE(platform::Log::capturedContains("not for sale: ballC"));
    EXPECT_EQ(platform::Prefs::getInt("ballC_bought", 0), 0);
    platform::Log::endCapture();
    platform::Log::setQuiet(false);
}

}  // namespace
