#include "platform/ScreenFit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

Size landscapeGameSize(int w, int h) {
    if (w <= 0 || h <= 0) return {w, h};
    const double aspect = double(w) / double(h);
    if (aspect < kMinGameAspect) return {w, std::max(1, int(std::lround(w / kMinGameAspect)))};
    if (aspect > kMaxGameAspect) return {std::max(1, int(std::lround(h * kMaxGameAspect))), h};
    return {w, h};
}

Viewport fitViewport(int drawW, int drawH, int gameW, int gameH) {
    if (drawW <= 0 || drawH <= 0 || gameW <= 0 || gameH <= 0) return {0, 0, std::max(drawW, 0), std::max(drawH, 0)};
    // Compare drawW / drawH with gameW / gameH without rounding.
    Viewport vp;
    if (int64_t(drawW) * gameH > int64_t(drawH) * gameW) {  // wider: bars left and right
        vp.height = drawH;
        vp.width = int(std::lround(double(drawH) * gameW / gameH));
    } else {  // taller: bars top and bottom
        vp.width = drawW;
        vp.height = int(std::lround(double(drawW) * gameH / gameW));
    }
    vp.x = (drawW - vp.width) / 2;
    vp.y = (drawH - vp.height) / 2;
    return vp;
}

Vec2 drawableToGame(Vec2 p, int drawH, const Viewport& vp, int gameW, int gameH) {
    // Flip to a bottom-left origin (pixel row y from the top is row drawH - 1 - y).
    float yUp = float(drawH - 1) - p.y;
    float sx = vp.width > 0 ? float(gameW) / float(vp.width) : 1.0f;
    float sy = vp.height > 0 ? float(gameH) / float(vp.height) : 1.0f;
    float gx = (p.x - float(vp.x)) * sx;
    float gy = (yUp - float(vp.y)) * sy;
    return {std::clamp(gx, 0.0f, float(gameW - 1)), std::clamp(gy, 0.0f, float(gameH - 1))};
}

}  // namespace platform
