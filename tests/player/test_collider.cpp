// The swept test of the ball against a monster's circles.
#include <gtest/gtest.h>

#include "player/collider.hpp"

namespace {

using game::collider;
using game::monsterColliders;
using platform::Vec2;

TEST(Collider, TravelToFirstTouch) {
    const collider c{{0, 0}, 0.2f};
    struct Case {
        const char* what;
        Vec2 from, dir;
        float want, tolerance;
    };
    const Case cases[] = {
        {"head on", {-1, 0}, {1, 0}, 1 - 0.35f, 1e-5f},
        {"grazing from above", {-1, 0.35f}, {1, 0}, 1, 1e-3f},  // a square root of almost 0
        {"already overlapping", {-0.1f, 0}, {1, 0}, 0.1f - 0.35f, 1e-5f},
        {"passing by", {-1, 0.5f}, {1, 0}, collider::kMiss, 0},
    };
    for (const auto& cs : cases)
        EXPECT_NEAR(c.checkCollision({0, 0}, cs.from, 0.15f, cs.dir), cs.want, cs.tolerance) << cs.what;
}

TEST(MonsterColliders, NearestCircleWithinTheStepGivesTheTouchPoint) {
    monsterColliders shape(2);
    shape.addCollider(0, {{0.5f, 0}, 0.1f});
    shape.addCollider(1, {{0.2f, 0}, 0.1f});
    // The ball moves right from x -0.2: circle 1 (nearer) is touched first,
    // after 0.15 of travel, at the ball's surface point x 0.1.
    Vec2 hit = shape.checkCollision({0, 0}, {-0.2f, 0}, 0.15f, {1, 0}, 0.2f);
    EXPECT_NEAR(hit.x, 0.1f, 1e-5f);
    EXPECT_NEAR(hit.y, 0, 1e-5f);
    // The same path with too short a step, a path that misses, and no movement.
    EXPECT_EQ(shape.checkCollision({0, 0}, {-0.2f, 0}, 0.15f, {1, 0}, 0.1f), Vec2(-1, -1));
    EXPECT_EQ(shape.checkCollision({0, 0}, {-0.2f, 1}, 0.15f, {1, 0}, 2), Vec2(-1, -1));
    EXPECT_EQ(shape.checkCollision({0, 0}, {0.2f, 0}, 0.15f, {0, 0}, 0), Vec2(-1, -1));
}

TEST(MonsterColliders, EqualTravelKeepsTheEarlierCircle) {
    monsterColliders shape(2);
    shape.addCollider(0, {{0.5f, 0.05f}, 0.1f});
    shape.addCollider(1, {{0.5f, -0.05f}, 0.1f});
    Vec2 hit = shape.checkCollision({0, 0}, {0, 0}, 0.15f, {1, 0}, 1);
    EXPECT_GT(hit.y, 0);                // towards circle 0's centre
    shape.addCollider(5, {{0, 0}, 1});  // outside the set: ignored
    EXPECT_EQ(shape.length, 2);
}

}  // namespace
