#pragma once
// Turns sorted draw items into as few draw calls as possible: consecutive items
// with the same texture, blend mode, darkening amount and clipping are transformed to
// world space and appended to one pre-allocated vertex / index buffer. The
// device (GL or null) receives the buffer and its batch list on flush().
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Material.hpp"
#include "platform/Math.hpp"
#include "platform/RenderQueue.hpp"

namespace platform {

class Camera;

struct BatchVertex {
    Vec3 position;  ///< world space
    Vec2 uv;
    uint8_t r, g, b, a;
};
static_assert(sizeof(BatchVertex) == 24);

/// One draw call: a run of indices sharing the render state.
struct Batch {
    const Texture* texture = nullptr;  ///< null = plain white
    BlendMode blend = BlendMode::Alpha;
    float mix = 1;  ///< `_Blend` of the material (1 when it has none): 0 = no effect
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool opaqueColors = true;   ///< every vertex alpha is 255: with an opaque texture nothing shows through
    bool opaqueTexels = false;  ///< the material shows only opaque texels of its texture (Material::opaqueTexels)
    bool clipped = false;       ///< clipped to the camera's EdgeCover rectangle
    bool whiteColors = true;    ///< every vertex colour is opaque white: the texels show as they are

    /// Alpha blending at full strength of opaque colours over an opaque
    /// picture changes nothing, so such a batch is drawn without blending.
    bool drawsUnblended(bool textureOpaque) const {
        return blend == BlendMode::Alpha && mix >= 1 && opaqueColors && (opaqueTexels || textureOpaque);
    }
};

/// Where batches go: the GL device or a counter.
class BatchSink {
public:
    virtual ~BatchSink() = default;
    /// A camera starts; `viewProjection` maps world space to clip space.
    virtual void beginCamera(const Camera& camera, const Mat4& viewProjection) {}
    /// Draws each batch (indices refer to `vertices`).
    virtual void drawBatches(std::span<const BatchVertex> vertices, std::span<const uint16_t> indices,
                             std::span<const Batch> batches) = 0;
};

class RenderBatcher {
public:
    static constexpr size_t kMaxVertices = 65536;  // 16-bit indices
    static constexpr size_t kMaxIndices = 3 * kMaxVertices;
    static constexpr size_t kMaxBatches = 4096;

    RenderBatcher();

    void begin(BatchSink& sink) { sink_ = &sink; }
    /// Appends one item; flushes first when the buffers or the batch list are full.
    /// Items whose triangles point past their vertices are skipped. A clipped
    /// item is drawn only inside the camera's EdgeCover rectangle.
    void add(const DrawItem& item, bool clipped = false);
    /// Hands what is pending to the sink and starts empty buffers.
    void flush();

    /// Draw calls since resetCounters().
    int drawCalls() const { return drawCalls_; }
    size_t vertexCount() const { return vertexTotal_; }
    void resetCounters() {
        drawCalls_ = 0;
        vertexTotal_ = 0;
    }

private:
    BatchSink* sink_ = nullptr;
    std::vector<BatchVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    int drawCalls_ = 0;
    size_t vertexTotal_ = 0;
};

}  // namespace platform
