/*
 * Moves one collectable through its life, one status change at a time: it rests and bobs, flies to
 * the player once within reach, is collected, and is gone at the following step. Both flights
 * blend from a fixed starting point to the player's present position and differ only in how the
 * progress t grows.
 */
#include "objects/collectObj.hpp"

#include <algorithm>
#include <cmath>

namespace game {

collectObj::collectObj(collectType inType, float inRadius, float inTime, platform::Vec2 inPos, const void*)
    : _pos(inPos),
      posBeforeTeleport(inPos),
      defaultPos(inPos),
      radius(inRadius),
      originRadius(inRadius),
      type(inType),
      time(inTime) {}

// Leaves type and the bobbing clock alone; the flight fields need no reset because beginFlight
// sets them.
void collectObj::reset(float inRadius, platform::Vec2 inPos) {
    radius = originRadius = inRadius;
    setPos(inPos);
    status = collectStatus::there;
    scale = 1;
}

void collectObj::startTeleporting() { beginFlight(true); }

void collectObj::beginFlight(bool magnet) {
    distanceT = 0;
    status = collectStatus::startedTeleporting;
    posBeforeTeleport = _pos;
    t = 0;
    teleportVel = kFlightStartSpeed;
    magnetMode = magnet;
}

void collectObj::collect() {
    radius = 0;
    status = collectStatus::justCollected;
    scale = 0;
}

void collectObj::step(platform::Vec2 target, float playerRadius, float collectRadius, bool hasMagnet, bool playerIsDead,
                      float dt) {
    switch (status) {
        case collectStatus::gone:
            return;
        case collectStatus::justCollected:
            // justCollected lasts exactly one step, so a caller that looks after each step can
            // report it once.
            status = collectStatus::gone;
            return;
        case collectStatus::there: {
            time += dt;
            offset.y = std::sin(kBobFrequency * time) * kBobStep;
            // The resting place moves with the offset, so the small steps add up
            // to a slow up-and-down drift.
            setPos(defaultPos + offset);
            const platform::Vec2 d = target - _pos;
            const float reach = radius + collectRadius;
            // The flight only starts here; the first movement comes with the next step.
            if (glm::dot(d, d) < reach * reach && !playerIsDead) beginFlight(hasMagnet);
            return;
        }
        case collectStatus::startedTeleporting:
        case collectStatus::teleporting:
            break;
    }

    if (magnetMode) {
        // Starting at 0.02, the speed is 0.0215 on the first step and 0.023 on the second, which
        // makes distanceT 0.0445.
        teleportVel += std::min(kMagnetAcceleration, teleportVel + 0.0000003f);
        distanceT += teleportVel;
        // Measured from the current position, not from the start, so t rises faster as the gap
        // closes.
        const float left = glm::length(target - _pos);
        t = left > 0 ? distanceT / left : 1;  // already at the player: arrived
    } else {
        t += kPlainFlightStep;
    }

    if (t < 1) {
        // The target is read anew each step, so a moving player is still reached when t comes to
        // 1.
        _pos = target * t + posBeforeTeleport * (1 - t);
        defaultPos = _pos;
        if (shrinkOnSelect) {
            radius = (1 - t) * originRadius;
            scale = 1 - t;
        } else {
            radius = originRadius;
            scale = 1;
        }
        status = collectStatus::teleporting;
        // Touching the ball itself ends the flight early.
        const double dx = double(_pos.x) - double(target.x), dy = double(_pos.y) - double(target.y);
        const double touch = double(radius) * 0.1 + double(playerRadius);
        if (touch * touch > dx * dx + dy * dy) {
            t = 1.1f;
            collect();
        }
    } else {
        collect();
    }
}

}  // namespace game
