#pragma once
// A touch rectangle in screen pixels (origin bottom-left, y up). This is the
// plain-rectangle form the input controller uses for its jump and pause areas.
#include "platform/Input.hpp"
#include "platform/Math.hpp"

namespace game {

struct buttonBounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool currentlyPushed = false;

    buttonBounds() = default;
    /// Flat mapping: a rectangle of the menu cameras' world space (x from -W/H
    /// to W/H, y from -1 to 1) moved by inCenter, in pixels of a W x H screen.
    buttonBounds(const platform::Bounds& spriteBounds, platform::Vec3 inCenter);

    /// Strictly inside: a touch on an edge is outside.
    bool contains(platform::Vec2 pos) const { return minX < pos.x && pos.x < maxX && minY < pos.y && pos.y < maxY; }
};

}  // namespace game
