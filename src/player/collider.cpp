/*
 * Finds where the ball, swept along one step of its path, first touches a monster made of circles.
 * Each circle reports the travel up to contact; the set keeps the smallest, rejects it when it
 * exceeds the distance moved, and turns it into a point on the ball. `direction` must have length
 * 1 for the travel to be a distance.
 */
#include "player/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace game {

namespace {
float dot(platform::Vec2 a, platform::Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float collider::checkCollision(platform::Vec2 monsterPos, platform::Vec2 playerLastPos, float playerRadius,
                               platform::Vec2 direction) const {
    // Adding the two radii reduces the test to a ray against one circle. With the centre 5
    // straight ahead and a reach of 2, p is 5, q is 25 + 4 - 25 = 4 and the travel is 3.
    platform::Vec2 c = monsterPos + pos;
    platform::Vec2 w = c - playerLastPos;
    float p = dot(w, direction);
    float reach = radius + playerRadius;
    float q = p * p + reach * reach - dot(w, w);
    if (q < 0) return kMiss;
    return p - std::sqrt(q);
}

monsterColliders::monsterColliders(int inLength) : length(std::clamp(inLength, 0, kMaxColliders)) {
    if (inLength > kMaxColliders) platform::Log::debug("monster shape has more circles than the set holds");
}

void monsterColliders::addCollider(int index, const collider& inCollider) {
    if (index < 0 || index >= length) {
        platform::Log::debug("monster circle index outside the set");
        return;
    }
    colliders[size_t(index)] = inCollider;
}

platform::Vec2 monsterColliders::checkCollision(platform::Vec2 monsterPos, platform::Vec2 playerLastPos,
                                                float playerRadius, platform::Vec2 direction, float magnitude) const {
    // A ball that did not move has no direction to sweep along.
    if (!(magnitude > 0)) return {-1, -1};
    int best = -1;
    float bestTravel = 0;
    for (int i = 0; i < length; ++i) {
        float t = colliders[size_t(i)].checkCollision(monsterPos, playerLastPos, playerRadius, direction);
        if (t == collider::kMiss) continue;
        if (best < 0 || t < bestTravel) {
            best = i;
            bestTravel = t;
        }
    }
    if (best < 0 || bestTravel > magnitude) return {-1, -1};
    platform::Vec2 c = monsterPos + colliders[size_t(best)].pos;
    platform::Vec2 h = playerLastPos + bestTravel * direction;
    // With h at (3, 0), a ball radius of 0.5 and the circle straight ahead, the point is (3.5, 0).
    return h + playerRadius * platform::normalizedOrZero(c - h);
}

}  // namespace game
