#pragma once
// Circle sets of monster bodies and the swept test of the ball against them.
#include <array>

#include "platform/Math.hpp"

namespace game {

/// One circle of a monster shape, offset from the monster's position.
struct collider {
    platform::Vec2 pos{0, 0};
    float radius = 0;

    static constexpr float kMiss = -5;

    /// Distance the ball travels along `direction` (unit) from `playerLastPos`
    /// until it first touches this circle, negative when they already overlap;
    /// kMiss when the path passes by.
    float checkCollision(platform::Vec2 monsterPos, platform::Vec2 playerLastPos, float playerRadius,
                         platform::Vec2 direction) const;
};

/// The circles of one monster type (shared by every monster of that type).
struct monsterColliders {
    static constexpr int kMaxColliders = 8;
    std::array<collider, kMaxColliders> colliders{};
    int length = 0;

    monsterColliders() = default;
    explicit monsterColliders(int inLength);
    void addCollider(int index, const collider& inCollider);

    /// The point of the ball's surface that first touches one of the circles
    /// within `magnitude` of travel, or (-1, -1) when none is reached.
    platform::Vec2 checkCollision(platform::Vec2 monsterPos, platform::Vec2 playerLastPos, float playerRadius,
                                  platform::Vec2 direction, float magnitude) const;
};

}  // namespace game
