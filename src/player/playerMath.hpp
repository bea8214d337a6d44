#pragma once
// Small interpolation helpers the player and the screens share.

namespace game {

/// 0 below minValue, 1 above maxValue, linear in between.
inline float range(float x, float minValue, float maxValue) {
    if (x < minValue) return 0;
    if (x > maxValue) return 1;
    return (x - minValue) / (maxValue - minValue);
}

/// x mapped from [minValue, maxValue] onto [minTarget, maxTarget], clamped.
inline float map(float x, float minValue, float maxValue, float minTarget, float maxTarget) {
    return minTarget + (maxTarget - minTarget) * range(x, minValue, maxValue);
}

/// Linear blend from startValue (x = 0) to endValue (x = 1), not clamped.
inline float range2(float x, float startValue, float endValue) { return startValue + (endValue - startValue) * x; }

}  // namespace game
