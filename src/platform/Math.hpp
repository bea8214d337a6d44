#pragma once
// Small math vocabulary shared by the engine and the game: glm vectors, colours,
// axis-aligned bounds and the helpers every Part uses.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

/// RGBA colour, components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    bool operator==(const Color&) const = default;
};

/// Axis-aligned box given by centre and full size (z is kept for meshes).
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 size{0, 0, 0};
    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// Unit vector of v, or (0, 0) when v is shorter than 1e-5.
inline Vec2 normalizedOrZero(Vec2 v) {
    float len = static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y));
    return len > 1e-5f ? v / len : Vec2(0, 0);
}

/// Unsigned angle between two 2D vectors in degrees; 0 when either is near zero.
inline float unsignedAngleDeg(Vec2 a, Vec2 b) {
    double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y);
    double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y);
    if (la < 1e-5 || lb < 1e-5) return 0;
    double c = (double(a.x) * b.x + double(a.y) * b.y) / (la * lb);
    c = std::clamp(c, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 57.29577951308232);
}

}  // namespace platform
