/*
 * Spreads a number of coins over the parameter range 0 to 1 and turns a parameter into a point of
 * the control-point curve. Both curve formulas are Bernstein sums, so t = 0 gives the start and t
 * = 1 the end point. Nothing is kept between calls.
 */
#include "objects/coinLayout.hpp"

#include <cmath>

namespace game {

void coinParameters(int count, bool simpleSpacing, int hasBigCoin, std::span<float> out) {
    if (count <= 0) return;
    if (simpleSpacing) {
        for (int j = 0; j < count; ++j) out[static_cast<size_t>(j)] = float(j) / float(count);
        return;
    }
    const int middle = count / 2;
    // Gap g lies between coin g and coin g + 1.
    auto weight = [&](int g) { return (hasBigCoin == 1 && (g == middle - 1 || g == middle)) ? 2.0f : 1.0f; };
    // With 5 coins and a big coin the gaps weigh 1, 2, 2, 1: total is 6 and the coins lie at 0,
    // 1/6, 3/6, 5/6 and 1.
    float total = 0;
    for (int g = 0; g + 1 < count; ++g) total += weight(g);
    float before = 0;
    for (int j = 0; j < count; ++j) {
        // One coin has no gap, so total stays 0 and must not be divided by.
        out[static_cast<size_t>(j)] = total > 0 ? before / total : 0.0f;
        if (j + 1 < count) before += weight(j);
    }
}

bool coinCurve::curved() const { return std::fabs(end().y - start.y) > 0.5f && cvCount > 2; }

namespace {
float cubic(float t, float p0, float p1, float p2, float p3) {
    const float s = 1 - t;
    return s * s * s * p0 + 3 * t * s * s * p1 + 3 * t * t * s * p2 + t * t * t * p3;
}
float quartic(float t, float p0, float p1, float p2, float p3, float p4) {
    const float s = 1 - t;
    return s * s * s * s * p0 + 4 * t * s * s * s * p1 + 6 * t * t * s * s * p2 + 4 * t * t * t * s * p3 +
           t * t * t * t * p4;
}
}  // namespace

platform::Vec2 coinCurve::at(float t) const {
    const platform::Vec2 e = end();
    const float s = 1 - t;
    platform::Vec2 p{0, 0};
    if (curved() && cvCount == 5)
        p.x = quartic(t, start.x, tangs[0].x, tangs[1].x, tangs[2].x, e.x);
    else if (curved())
        p.x = cubic(t, start.x, tangs[0].x, tangs[1].x, e.x);  // 3 points: tangs[1] is the end
    else
        p.x = s * start.x + t * e.x;

    // Height follows the inner points even when curved() is false; only x falls back to even
    // spacing then.
    if (cvCount == 4)
        p.y = cubic(t, start.y, tangs[0].y, tangs[1].y, e.y);
    else if (cvCount == 5)
        p.y = quartic(t, start.y, tangs[0].y, tangs[1].y, tangs[2].y, e.y);
    else
        p.y = s * start.y + t * e.y;
    return p;
}

}  // namespace game
