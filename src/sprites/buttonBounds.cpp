#include "sprites/buttonBounds.hpp"

namespace game {

buttonBounds::buttonBounds(const platform::Bounds& spriteBounds, platform::Vec3 inCenter) {
    float w = float(platform::Screen::width());
    float h = float(platform::Screen::height());
    float half = h / 2;
    platform::Vec3 c = spriteBounds.center + inCenter;
    platform::Vec3 e = spriteBounds.extents();
    float px = (w / h + c.x) * half;
    float py = (c.y + 1) * half;
    minX = px - e.x * half;
    maxX = px + e.x * half;
    minY = py - e.y * half;
    maxY = py + e.y * half;
}

}  // namespace game
