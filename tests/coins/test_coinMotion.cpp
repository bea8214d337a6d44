// A collectable's state machine (bobbing, the plain and the magnet flight to
// the player, collection) and where the coins of a collection lie on a curve.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "objects/coinLayout.hpp"
#include "objects/collectObj.hpp"

namespace {

using game::coinCurve;
using game::collectObj;
using game::collectStatus;
using game::collectType;
using platform::Vec2;

// One step of 1/60 s. The per-step figures expected below, such as 0.2 of the flight or a pull
// that grows by 0.0015, are the ones seen at this step length.
constexpr float dt = 1.0f / 60;

// The curve parameter runs from 0 to 1 and is split into equal shares. Plain spacing divides by
// count - 1, so the last coin lands on 1. Simple spacing divides by count, so 11 coins stop at
// 10/11. A big middle coin doubles the gap on both its sides: 11 coins have 10 gaps plus 2 extra
// shares, hence twelfths, with coin 5 at 6/12 instead of 5/12.
TEST(CoinParameters, SpacingByKind) {
    struct Case {
        const char* what;
        int count;
        bool simple;
        int big;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"big middle coin: double gaps beside coin 5",
         11,
         false,
         1,
         {0, 1 / 12.f, 2 / 12.f, 3 / 12.f, 4 / 12.f, 6 / 12.f, 8 / 12.f, 9 / 12.f, 10 / 12.f, 11 / 12.f, 1}},
        {"simple: the end point gets no coin",
         11,
         true,
         0,
         {0, 1 / 11.f, 2 / 11.f, 3 / 11.f, 4 / 11.f, 5 / 11.f, 6 / 11.f, 7 / 11.f, 8 / 11.f, 9 / 11.f, 10 / 11.f}},
        {"plain: start to end", 5, false, 0, {0, 0.25f, 0.5f, 0.75f, 1}},
        {"all big: plain gaps", 3, false, 2, {0, 0.5f, 1}},
        {"two coins, big second: one gap", 2, false, 1, {0, 1}},
        {"one coin lies at the start", 1, false, 0, {0}},
    };
    for (const Case& c : cases) {
        std::array<float, 11> t{};
        // No valid parameter is negative, so -7 marks slots the call did not write.
        t.fill(-7);
        game::coinParameters(c.count, c.simple, c.big, t);
        for (size_t j = 0; j < c.expected.size(); ++j)
            EXPECT_NEAR(t[j], c.expected[j], 1e-6f) << c.what << " coin " << j;
        // The array always has 11 slots, but only the first count may be touched.
        for (size_t j = c.expected.size(); j < t.size(); ++j) EXPECT_EQ(t[j], -7) << c.what << ": wrote past count";
    }
}

// Plain cubic Bezier for one axis, worked out apart from coinCurve so that the tests do not
// compare the code with itself.
float cubic(float t, float a, float b, float c, float d) {
    float s = 1 - t;
    return s * s * s * a + 3 * t * s * s * b + 3 * t * t * s * c + t * t * t * d;
}

// With start and end at the same height, curved() is false and x runs straight from start to end,
// 4t here, while y still follows the control points. This keeps the coins of a level jump evenly
// spaced in x.
TEST(CoinCurve, LevelArcsKeepXEvenAndFollowTheCurveInY) {
    coinCurve arc;
    arc.start = {0, 0};
    arc.tangs = {Vec2{1, 1}, Vec2{3, 1}, Vec2{4, 0}, Vec2{0, 0}};
    // Four points are the start plus the first three tangs; the fourth entry is filler and must
    // not affect the result.
    arc.cvCount = 4;
    ASSERT_FALSE(arc.curved());
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        EXPECT_NEAR(arc.at(t).x, 4 * t, 1e-5f) << t;
        EXPECT_NEAR(arc.at(t).y, cubic(t, 0, 1, 1, 0), 1e-5f) << t;
    }
    // The same arc ending a unit higher: x follows the cubic too.
    coinCurve rising = arc;
    rising.tangs[2] = {4, 1};
    ASSERT_TRUE(rising.curved());
    EXPECT_NEAR(rising.at(0.25f).x, cubic(0.25f, 0, 1, 3, 4), 1e-5f);
    // At t 0.25 the cubic gives x = 0.421875 + 0.421875 + 0.0625 = 0.90625, where even spacing
    // would give 1.
    EXPECT_NE(rising.at(0.25f).x, 1.0f);
    EXPECT_NEAR(rising.at(0.25f).y, cubic(0.25f, 0, 1, 1, 1), 1e-5f);
}

TEST(CoinCurve, PointCountsPickTheCurve) {
    coinCurve c;
    c.start = {1, 2};
    c.tangs = {Vec2{2, 4}, Vec2{3, 0}, Vec2{4, 4}, Vec2{5, 3}};
    struct Case {
        int cvCount;
        float t;
        Vec2 expected;
    };
    // At t 0.5 both t and 1 - t are 0.5, so each cubic weight is s * s * s times 1 or 3. The
    // three-point case gives x 2.375, and y is the mean of 2 and 0.
    const float s = 0.5f;
    const Case cases[] = {
        {2, 0.5f, {1.5f, 3}},  // straight to tangs[0]
        // Ends a unit apart with an inner point: x on the cubic whose third
        // point is the end itself; y stays straight.
        {3, 0.5f, {s * s * s * 1 + 3 * s * s * s * 2 + 3 * s * s * s * 3 + s * s * s * 3, 1}},
        // Five points: quartic in both axes.
        {5, 0.5f, {(1 + 4 * 2 + 6 * 3 + 4 * 4 + 5) / 16.0f, (2 + 4 * 4 + 6 * 0 + 4 * 4 + 3) / 16.0f}},
    };
    for (const Case& k : cases) {
        // Only the point count changes between cases. The control points stay put, so a different
        // result can only come from the choice of curve.
        c.cvCount = k.cvCount;
        EXPECT_NEAR(c.at(k.t).x, k.expected.x, 1e-5f) << k.cvCount << " points";
        EXPECT_NEAR(c.at(k.t).y, k.expected.y, 1e-5f) << k.cvCount << " points";
    }
}

/// A coin at rest at `at`, radius 0.1, its clock at 0.
collectObj coinAt(Vec2 at) { return collectObj(collectType::coin, 0.1f, 0, at); }

TEST(CollectObj, CreatedAtRestWhereItWasPut) {
    collectObj c(collectType::bigCoin, 0.3f, 0.4f, {2, 3});
    EXPECT_EQ(c.status, collectStatus::there);
    EXPECT_EQ(c.pos(), Vec2(2, 3));
    EXPECT_EQ(c.defaultPos, Vec2(2, 3));
    EXPECT_EQ(c.posBeforeTeleport, Vec2(2, 3));
    EXPECT_FLOAT_EQ(c.originRadius, 0.3f);
    EXPECT_FLOAT_EQ(c.time, 0.4f);
    EXPECT_FLOAT_EQ(c.scale, 1);
    EXPECT_FALSE(c.magnetMode);
}

// Each step advances the clock first and then adds sin(10 * time) * 0.002 to the place itself, not
// to a fixed centre. In 20 steps the sine's argument reaches 3.33, just past half a wave, so
// nearly all steps go up and their sum is about 0.024.
TEST(CollectObj, BobbingDriftsTheRestingPlace) {
    collectObj c = coinAt({0, 1});
    float expectedY = 1, time = 0;
    for (int i = 0; i < 20; ++i) {
        // The player is far out of reach, so bobbing is all that moves the coin.
        c.step({50, 50}, 0.15f, 0.2f, false, false, dt);
        time += dt;
        expectedY += std::sin(10 * time) * 0.002f;
        EXPECT_FLOAT_EQ(c.offset.y, std::sin(10 * time) * 0.002f);
    }
    EXPECT_EQ(c.status, collectStatus::there);
    EXPECT_NEAR(c.pos().y, expectedY, 1e-5f);
    EXPECT_EQ(c.defaultPos, c.pos());
    EXPECT_GT(c.pos().y - 1, 0.01f);  // the small steps add up
}

// The step that notices the player only changes the status. The next four move the coin to t 0.2,
// 0.4, 0.6 and 0.8 on the line from posBeforeTeleport to the ball, and the fifth collects it.
TEST(CollectObj, PlainFlightArrivesInFiveSteps) {
    collectObj c = coinAt({1, 0});
    const Vec2 ball{0.7f, 0};
    // Within reach (0.1 + 0.25 > 0.3), but the ball radius is too small to touch early.
    c.step(ball, 0.01f, 0.25f, false, false, dt);
    ASSERT_EQ(c.status, collectStatus::startedTeleporting);
    const Vec2 from = c.posBeforeTeleport;
    for (int k = 1; k <= 4; ++k) {
        c.step(ball, 0.01f, 0.25f, false, false, dt);
        ASSERT_EQ(c.status, collectStatus::teleporting) << k;
        EXPECT_NEAR(c.t, 0.2f * k, 1e-5f);
        EXPECT_NEAR(c.pos().x, ball.x * c.t + from.x * (1 - c.t), 1e-5f);
        EXPECT_FLOAT_EQ(c.scale, 1);  // coins do not shrink
    }
    c.step(ball, 0.01f, 0.25f, false, false, dt);
    EXPECT_EQ(c.status, collectStatus::justCollected);
    EXPECT_EQ(c.radius, 0);
    EXPECT_EQ(c.scale, 0);
    // justCollected lasts for a single step, which lets a caller that looks after each step count
    // the coin exactly once.
    c.step(ball, 0.01f, 0.25f, false, false, dt);
    EXPECT_EQ(c.status, collectStatus::gone);
    const Vec2 left = c.pos();
    // The player is about 6.6 away with a reach of 10 and the magnet on, yet a gone coin neither
    // restarts nor moves.
    c.step({5, 5}, 1, 10, true, false, dt);
    EXPECT_EQ(c.status, collectStatus::gone);
    EXPECT_EQ(c.pos(), left);
}

TEST(CollectObj, TouchingTheBallEndsTheFlightEarly) {
    collectObj c = coinAt({1, 0});
    const Vec2 ball{0.7f, 0};
    c.step(ball, 0.15f, 0.25f, false, false, dt);
    c.step(ball, 0.15f, 0.25f, false, false, dt);  // t 0.2: 0.24 away, touching needs 0.16
    EXPECT_EQ(c.status, collectStatus::teleporting);
    c.step(ball, 0.15f, 0.25f, false, false, dt);  // t 0.4: 0.18 away
    EXPECT_EQ(c.status, collectStatus::teleporting);
    c.step(ball, 0.15f, 0.25f, false, false, dt);  // t 0.6: 0.12 away, inside 0.16
    EXPECT_EQ(c.status, collectStatus::justCollected);
    // An early touch sets t to 1.1, past the end of the flight, instead of leaving it at 0.6.
    EXPECT_FLOAT_EQ(c.t, 1.1f);
}

// Both coins are 0.2 from the ball and within reach. The only difference is that one took off
// while the player was alive, so the dead flag must block the start of a flight but not its
// progress.
TEST(CollectObj, ADeadPlayerStartsNoFlightButFlyingCoinsArrive) {
    collectObj resting = coinAt({1, 0});
    collectObj flying = coinAt({1, 0});
    const Vec2 ball{0.8f, 0};
    flying.step(ball, 0.01f, 0.25f, false, false, dt);
    ASSERT_EQ(flying.status, collectStatus::startedTeleporting);
    int steps = 0;
    // Stops on justCollected, because one more step would turn it into gone; the limit of 10 keeps
    // a coin that never arrives from hanging the test.
    for (; steps < 10 && flying.status != collectStatus::justCollected; ++steps) {
        resting.step(ball, 0.01f, 0.25f, false, true, dt);
        flying.step(ball, 0.01f, 0.25f, false, true, dt);
    }
    EXPECT_EQ(flying.status, collectStatus::justCollected);
    EXPECT_LE(steps, 5);
    EXPECT_EQ(resting.status, collectStatus::there);
    EXPECT_NEAR(resting.pos().x, 1, 1e-6f);
}

// The magnet flight has no fixed length. Speed starts at 0.02 and grows by 0.0015 before each
// move, so the first two moves add 0.0215 and 0.023, and distanceT is then 0.0445. t is that sum
// divided by the distance still left.
TEST(CollectObj, TheMagnetPullAcceleratesFromTheStartSpeed) {
    collectObj c = coinAt({3, 0});
    const Vec2 ball{2, 0};
    c.step(ball, 0.01f, 1.5f, true, false, dt);
    ASSERT_EQ(c.status, collectStatus::startedTeleporting);
    EXPECT_TRUE(c.magnetMode);
    EXPECT_FLOAT_EQ(c.teleportVel, 0.02f);
    float flown = 0;
    for (int k = 1; k <= 5; ++k) {
        // Taken before the step, since t is computed from the distance the coin had at the start
        // of that step.
        const float left = std::fabs(ball.x - c.pos().x);
        c.step(ball, 0.01f, 1.5f, true, false, dt);
        EXPECT_NEAR(c.teleportVel, 0.02f + 0.0015f * k, 1e-6f) << k;
        flown += c.teleportVel;
        EXPECT_NEAR(c.distanceT, flown, 1e-5f);
        EXPECT_NEAR(c.t, flown / left, 1e-4f);
        EXPECT_EQ(c.status, collectStatus::teleporting);
    }
    int more = 0;
    while (c.status == collectStatus::teleporting && more < 200) {
        c.step(ball, 0.01f, 1.5f, true, false, dt);
        ++more;
    }
    EXPECT_EQ(c.status, collectStatus::justCollected) << "the pull reaches the ball";
}

// The first step only starts the flight; the second brings t to 0.2, so scale becomes 1 - 0.2 and
// the radius 0.1 shrinks with it to 0.08.
TEST(CollectObj, ShrinkingThingsShrinkOnTheWay) {
    collectObj c = coinAt({1, 0});
    c.shrinkOnSelect = true;
    c.step({0.7f, 0}, 0.01f, 0.25f, false, false, dt);
    c.step({0.7f, 0}, 0.01f, 0.25f, false, false, dt);
    EXPECT_NEAR(c.scale, 0.8f, 1e-5f);
    EXPECT_NEAR(c.radius, 0.08f, 1e-6f);
}

// startTeleporting makes no distance check and always uses the magnet flight. A reset in
// mid-flight must put the coin back at rest, with both the current and the default place moved to
// the new spot.
TEST(CollectObj, StartTeleportingAndResetCoverTheUncalledPaths) {
    collectObj c = coinAt({1, 0});
    c.startTeleporting();
    EXPECT_EQ(c.status, collectStatus::startedTeleporting);
    EXPECT_TRUE(c.magnetMode);
    EXPECT_FLOAT_EQ(c.teleportVel, 0.02f);
    c.reset(0.2f, {4, 4});
    EXPECT_EQ(c.status, collectStatus::there);
    EXPECT_EQ(c.pos(), Vec2(4, 4));
    EXPECT_EQ(c.defaultPos, Vec2(4, 4));
    EXPECT_FLOAT_EQ(c.radius, 0.2f);
}

}  // namespace
