/*
 * Checks how keyed curves are evaluated, mainly through a table of named curves with expected
 * values at chosen times. Each table row holds a function that builds its curve, and one test
 * builds them all and compares the samples. The helpers above the table set end tangents or the
 * repeat mode after the keys are in place. The remaining tests cover derived tangents, wrapping,
 * curves with too few or coinciding keys, and key order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AnimationCurve.hpp"

using platform::AnimationCurve;
using platform::CurveKey;

namespace {

// The curves the game builds, set up as the game does, with values at and
// between their keys. Values between keys follow from Hermite segments.
struct CurveCase {
    std::string name;
    std::function<AnimationCurve()> make;
    std::vector<std::pair<float, float>> samples;
};

// Smoothing an end key gives it the slope of the line to its one neighbour, so the keys must be in
// place first. Keys built without tangents are flat, which is why leaving an end unsmoothed
// changes the values beside it.
AnimationCurve smoothedEnds(std::initializer_list<CurveKey> keys, bool first, bool last) {
    AnimationCurve c(keys);
    if (first) c.smoothTangents(0, 0);
    if (last) c.smoothTangents(c.length() - 1, 0);
    return c;
}

// Both segments come out as straight lines. That needs in1 to equal the slope from the first key,
// (4 - v0) / 2.9: for v0 = 2.3 it is 0.5862069. The middle key's out tangent is 5 / 46.5, the
// slope to the last key.
AnimationCurve speedCurve(float v0, float in1) {
    AnimationCurve c{{0.6f, v0}, {3.5f, 4, in1, 0.10752688f}, {50, 9}};
    c.smoothTangents(0, 0);
    c.smoothTangents(2, 1);
    return c;
}

AnimationCurve repeating(std::initializer_list<CurveKey> keys) {
    AnimationCurve c(keys);
    c.setAfterLast(AnimationCurve::AfterLast::Repeat);
    return c;
}

std::vector<CurveCase> curveCases() {
    return {
        {"speed",
         [] { return speedCurve(2.3f, 0.5862069f); },
         {{0, 2.3f}, {0.6f, 2.3f}, {1.0f, 2.534483f}, {2.05f, 3.15f}, {3.5f, 4}, {10, 4.698925f}, {50, 9}, {60, 9}}},
        {"speedBlue",
         [] { return speedCurve(3.5f, 0.17241378f); },
         {{0.6f, 3.5f}, {2.05f, 3.75f}, {3.5f, 4}, {10, 4.698925f}}},
        {"invisibleBall",
         [] {
             return AnimationCurve{{0, 0.1f}, {1, 0.5f}, {2, 0.1f}};
         },
         {{0.25f, 0.1625f}, {0.5f, 0.3f}, {1, 0.5f}, {1.5f, 0.3f}}},
        {"invisibleBallCharacter",
         [] {
             return AnimationCurve{{0, 0.5f}, {1, 0.8f}, {2, 0.5f}};
         },
         {{0.5f, 0.65f}, {1.5f, 0.65f}}},
        {"invisibleMagnet",
         [] {
             return AnimationCurve{{0, 1}, {0.25f, 0.2f}, {0.5f, 1}};
         },
         {{0.125f, 0.6f}, {0.25f, 0.2f}, {0.375f, 0.6f}}},
        {"trailTransparency",
         [] {
             return AnimationCurve{{0, 0}, {0.1f, 1}, {0.5f, 1}, {1.3f, 0}};
         },
         {{0.05f, 0.5f}, {0.3f, 1}, {0.9f, 0.5f}, {1.3f, 0}, {2, 0}}},
        {"gettingSmall",
         [] {
             // At 0.01, a quarter into the first segment, the Hermite rise is 0.15625 * 0.5 =
             // 0.078125. The smoothed slope of 12.5 over 0.04 adds 0.140625 * 0.5 = 0.070313,
             // together 0.148438.
             return smoothedEnds({{0, 0}, {0.04f, 0.5f}, {0.06f, 0.5f}, {0.1f, 1}}, true, false);
         },
         {{0.01f, 0.148438f}, {0.02f, 0.3125f}, {0.05f, 0.5f}, {0.08f, 0.75f}, {0.1f, 1}}},
        {"shake",
         [] {
             return smoothedEnds({{0, 0}, {0.1f, -1}, {0.3f, 0.8f}, {0.5f, -0.5f}, {0.7f, 0.3f}, {0.9f, 0}}, true,
                                 true);
         },
         {{0.05f, -0.625f}, {0.1f, -1}, {0.2f, -0.1f}, {0.8f, 0.1875f}, {0.95f, 0}}},
        {"monsterTranslation",
         [] {
             // First and last values are equal, so the wrap has no jump. Time 2.5 lands on the key
             // at 0.5.
             return repeating({{0, 0.2f}, {0.5f, -0.2f}, {1, 0.2f}});
         },
         {{0.25f, 0}, {0.75f, 0}, {1.25f, 0}, {2.5f, -0.2f}}},
        {"monsterRotation",
         [] {
             return repeating({{0, 0}, {0.15f, 0}, {0.85f, 360}, {1, 360}});
         },
         {{0.1f, 0}, {0.5f, 180}, {1.5f, 180}}},
        {"awardY",
         [] {
             // A four-part key is time, value, in tangent, out tangent. The out slope of 3.5 lifts
             // the sample at 0.1 from 0.1232 to 0.2492.
             return AnimationCurve{{0, 0, 0, 3.5f}, {0.25f, 0.35f}, {0.5f, 0, -3.5f, 0}};
         },
         {{0.1f, 0.2492f}, {0.25f, 0.35f}, {0.4f, 0.2492f}}},
        {"awardTransparency",
         [] {
             return AnimationCurve{{0, 0}, {0.02f, 1}, {0.25f, 1}, {0.5f, 0}};
         },
         {{0.01f, 0.5f}, {0.1f, 1}, {0.375f, 0.5f}, {0.5f, 0}}},
        {"popUp",
         [] {
             return smoothedEnds({{0, 1}, {0.09f, 1.5f}, {0.18f, 0.9f}, {0.26f, 1.05f}, {0.34f, 0.95f}, {0.36f, 1}},
                                 true, true);
         },
         {{-1, 1}, {0.045f, 1.3125f}, {0.09f, 1.5f}, {0.35f, 0.96875f}}},
        {"uiScale",
         [] {
             return smoothedEnds({{0, 1}, {0.1f, 1.8f}, {0.2f, 0.85f}, {0.24f, 1.08f}, {0.27f, 1}}, true, false);
         },
         {{0.05f, 1.5f}, {0.1f, 1.8f}, {0.15f, 1.325f}}},
        {"panelAppear",
         [] {
             // The key at 0.15 arrives with slope -30 and leaves with 5.5, so the curve has a
             // corner there. The steep arrival also pushes the curve above its start: 0.740741 +
             // 0.333333 = 1.074074 at 0.05.
             return AnimationCurve{{0, 1}, {0.15f, 0, -30, 5.5f}, {0.21f, 0.12f}, {0.27f, 0, -5.5f, 0}};
         },
         {{0.05f, 1.074074f},
          {0.1f, 0.925926f},
          {0.15f, 0},
          {0.18f, 0.10125f},
          {0.21f, 0.12f},
          {0.24f, 0.10125f},
          {0.3f, 0}}},
        {"darkAlphaAppear",
         [] {
             return AnimationCurve{{0, 1}, {0.15f, 0.35f}};
         },
         {{0.075f, 0.675f}, {0.15f, 0.35f}, {0.2f, 0.35f}}},
        {"damp",
         [] {
             return AnimationCurve{{0, 0}, {0.1f, 0.1f}};
         },
         {{0.05f, 0.05f}, {0.2f, 0.1f}}},
        {"armAppear",
         [] {
             return smoothedEnds({{0.15f, -10}, {0.25f, 5}, {0.35f, -3}, {0.45f, 2.5f}, {0.55f, -1}, {0.6f, 0}}, true,
                                 false);
         },
         {{0, -10}, {0.2f, -0.625f}, {0.6f, 0}}},
        {"storeScale",
         [] {
             return smoothedEnds({{0, 1.2f}, {0.03f, 0.85f}, {0.06f, 1.1f}, {0.09f, 0.95f}, {0.12f, 1.05f}, {0.15f, 1}},
                                 true, false);
         },
         {{0.015f, 0.98125f}, {0.03f, 0.85f}}},
    };
}

TEST(AnimationCurve, GameCurvesMatchTheirTable) {
    for (const auto& c : curveCases()) {
        AnimationCurve curve = c.make();
        // The tolerance grows with the expected value beyond 1, so 180 may be off by 0.0018, while
        // smaller values get a flat 1e-5.
        for (auto [t, want] : c.samples)
            EXPECT_NEAR(curve.evaluate(t), want, 1e-5f * std::max(1.0f, std::abs(want))) << c.name << " at t=" << t;
    }
}

TEST(AnimationCurve, KeyValuesAreExactAndOutsideHoldsEnds) {
    AnimationCurve c{{0.15f, -10}, {0.25f, 5}, {0.6f, 0}};
    c.smoothTangents(0, 0);
    EXPECT_EQ(c.evaluate(0.25f), 5.0f);
    EXPECT_EQ(c.evaluate(-100), -10.0f);
    EXPECT_EQ(c.evaluate(0.6f), 0.0f);
    EXPECT_EQ(c.evaluate(1e9f), 0.0f);
    EXPECT_EQ(c.lastTime(), 0.6f);
}

TEST(AnimationCurve, DerivedEndTangents) {
    struct Case {
        AnimationCurve curve;
        int index;
        float want;
    };
    // The wanted slope is value difference over time difference, such as 0.5 / 0.09 = 5.5556 or
    // -0.35 / 0.03 = -11.6667, and smoothing writes it to both sides of the key.
    std::vector<Case> cases = {
        {smoothedEnds({{0, 1}, {0.09f, 1.5f}, {0.18f, 0.9f}}, true, false), 0, 5.5555553f},
        {smoothedEnds({{0.34f, 0.95f}, {0.36f, 1}}, false, true), 1, 2.4999993f},
        {smoothedEnds({{0, 1.2f}, {0.03f, 0.85f}}, true, false), 0, -11.666668f},
        {smoothedEnds({{0, 0}, {0.1f, -1}}, true, false), 0, -10},
    };
    for (auto& c : cases) {
        EXPECT_FLOAT_EQ(c.curve.key(c.index).inTangent, c.want);
        EXPECT_FLOAT_EQ(c.curve.key(c.index).outTangent, c.want);
    }
}

TEST(AnimationCurve, RepeatWrapsFromTheFirstKeyTime) {
    auto c = repeating({{1, 0}, {2, 10}});
    // The period is last key time minus first, here 1, counted from the first key: 5.25 is 4.25
    // past it, which leaves 0.25 and lands on 1.25.
    for (float t : {1.25f, 2.25f, 5.25f, 101.25f}) EXPECT_NEAR(c.evaluate(t), c.evaluate(1.25f), 1e-4f) << t;
    EXPECT_EQ(c.evaluate(0.5f), 0.0f);  // before the first key it still holds
}

TEST(AnimationCurve, DegenerateCurvesDoNotMisbehave) {
    EXPECT_EQ(AnimationCurve{}.evaluate(3), 0.0f);
    AnimationCurve one{{2, 7}};
    // One key makes a repeat period of zero length and leaves smoothing without a neighbour. The
    // curve must hold 7 everywhere.
    one.setAfterLast(AnimationCurve::AfterLast::Repeat);
    one.smoothTangents(0, 0);
    EXPECT_EQ(one.evaluate(-1), 7.0f);
    EXPECT_EQ(one.evaluate(50), 7.0f);
    // Two keys at one time: a step, never a division by zero.
    AnimationCurve step{{0, 0}, {1, 1}, {1, 5}, {2, 5}};
    // Either side of the step is accepted at the shared time itself. Past it the later key counts,
    // giving 5.
    EXPECT_FALSE(std::isnan(step.evaluate(1)));
    EXPECT_EQ(step.evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedWhenAddedAndMoved) {
    AnimationCurve c;
    c.addKey(1, 10);
    c.addKey(0, 0);
    EXPECT_EQ(c.addKey(0.5f, 5), 1);
    // Moving a key can change its index, so the returned one must be used afterwards: times 0,
    // 0.5, 1 become 0.5, 1, 2, and the moved key goes from 0 to 2.
    EXPECT_EQ(c.moveKey(0, {2, 20}), 2);
    EXPECT_EQ(c.key(0).time, 0.5f);
    EXPECT_EQ(c.key(2).value, 20.0f);
}

}  // namespace
