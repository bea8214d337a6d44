#pragma once
// A camera looking along +z from its object's world position. Perspective with
// tan(half vertical angle) = heightFactor and aspect W/H, or orthographic with
// a half-height. It draws the objects whose layer is in its mask.
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class Renderer;

/// An opaque layer that covers the view's edges: while `by` is visible, items
/// this camera draws before it (draw order below its own) are clipped to the
/// rectangle [lo, hi] (fractions of the viewport from its bottom-left), since
/// everything outside it ends under opaque pixels and need not be shaded.
struct EdgeCover {
    const Renderer* by = nullptr;  ///< none: nothing is clipped
    Vec2 lo{0, 0}, hi{1, 1};
};

class Camera : public Component {
public:
    static constexpr float kHeightFactor = 0.57735026f;  // tan(30°)

    bool orthographic = false;
    float heightFactor = kHeightFactor;  ///< perspective: tan(half vertical angle)
    float orthoHalfHeight = 1.0f;
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    uint32_t layerMask = 0xFFFFFFFFu;
    int depth = 0;  ///< cameras draw in ascending depth
    bool clearColor = false;
    Color background{0, 0, 0, 1};
    EdgeCover edgeCover;

    bool seesLayer(int layer) const { return (layerMask >> layer) & 1u; }
    /// View-projection matrix for a viewport of this aspect (width / height).
    Mat4 viewProjection(float aspect) const;
    /// World point to pixel (origin bottom-left) for a viewport of width × height.
    Vec2 worldToPixel(Vec3 world, float width, float height) const;
    /// Distance in front of the camera along its view axis (+z).
    float viewDepth(Vec3 world) const;
};

}  // namespace platform
