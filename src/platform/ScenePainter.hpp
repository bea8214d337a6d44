#pragma once
// One frame's drawing, shared by every video backend: each enabled camera, in
// ascending camera depth (scene order on ties), gathers the visible renderers
// on its layers, sorts them (draw order, far to near, scene order) and sends
// them through the batcher to the device. Nothing is allocated per frame once
// the buffers have reached the scene's size.
#include <vector>

#include "platform/RenderBatcher.hpp"
#include "platform/RenderQueue.hpp"

namespace platform {

class Scene;
class Camera;

class ScenePainter {
public:
    ScenePainter();
    /// Draws the scene for a viewport of this aspect (width / height); returns draw calls.
    int paint(const Scene& scene, float aspect, BatchSink& sink);
    /// The last camera's sorted items (tests).
    const RenderQueue& lastQueue() const { return queue_; }
    size_t verticesLastFrame() const { return batcher_.vertexCount(); }

private:
    std::vector<Camera*> cameras_;
    RenderQueue queue_;
    RenderBatcher batcher_;
};

}  // namespace platform
