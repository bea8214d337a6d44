#pragma once
// Base of everything that draws (mesh renderers, sprite renderers, text labels).
// `visible` is independent of the component's enabled flag: a paused course
// object (frame step off) stays drawn. The object's layer picks the cameras.
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {

class RenderQueue;

/// Axis-aligned world box around a local box after the matrix `m` (all 8 corners).
Bounds transformBounds(const Bounds& local, const Mat4& m);

class Renderer : public Component {
public:
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    /// Draw-order value: lower values draw first (further back).
    int drawOrder() const { return drawOrder_; }
    void setDrawOrder(int order) { drawOrder_ = order; }

    /// World-space bounds of what would be drawn, measurable while hidden.
    virtual Bounds worldBounds() const { return {}; }
    /// Adds this renderer's draw items to the queue (called only when visible).
    virtual void submit(RenderQueue& queue) const {}

private:
    bool visible_ = true;
    int drawOrder_ = 0;
};

}  // namespace platform
