#pragma once
// Where the coins of a collection lie: the curve parameter of each coin and
// the point of the control-point curve at a parameter. Pure functions.
#include <array>
#include <span>

#include "platform/Math.hpp"

namespace game {

/// Curve parameters of `count` coins written to `out` (at least `count` long).
/// Simple spacing: j / count (the end point gets no coin). Otherwise equal gaps
/// from the start to the end point, except that with hasBigCoin == 1 the two
/// gaps beside the middle coin (count / 2) weigh double. A single coin lies at
/// the start.
void coinParameters(int count, bool simpleSpacing, int hasBigCoin, std::span<float> out);

/// The control points of one collection: the start, up to four more (`tangs`),
/// the last of which is the end point.
struct coinCurve {
    platform::Vec2 start{0, 0};
    std::array<platform::Vec2, 4> tangs{};
    int cvCount = 2;  ///< 2..5, the start included

    platform::Vec2 end() const { return tangs[static_cast<size_t>(cvCount - 2)]; }
    /// Ends more than half a unit apart in height, with at least one inner point.
    bool curved() const;
    /// The point at parameter t. y follows the cubic (4 points) or quartic
    /// (5 points) curve, else the straight line; x follows the curve only when
    /// curved(), so a level arc keeps its coins evenly spaced in x.
    platform::Vec2 at(float t) const;
};

}  // namespace game
