#pragma once
// The OpenGL ES 2 drawing device: one shader (texture × vertex colour with the
// blend-mode rules of Material), one pre-sized dynamic vertex and index buffer
// that every batch streams into, textures uploaded on first use with the rows
// flipped so v = 0 samples the bottom of the image. Needs a current context.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderBatcher.hpp"
#include "platform/ScreenFit.hpp"

namespace platform::sdl {

class GlDevice : public BatchSink {
public:
    GlDevice() = default;
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Compiles the shader and allocates the buffers; false (after logging) on failure.
    bool init();
    /// Clears the whole drawable to black and sets the game's viewport.
    void beginFrame(int drawW, int drawH, const Viewport& vp);

    void beginCamera(const Camera& camera, const Mat4& viewProjection) override;
    void drawBatches(std::span<const BatchVertex> vertices, std::span<const uint16_t> indices,
                     std::span<const Batch> batches) override;

    /// Reads the viewport of the back buffer and writes it as PNG.
    bool writeScreenshot(const std::string& file, std::string& error);

private:
    uint32_t textureHandle(const Texture* t);

    uint32_t program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int locViewProj_ = -1, locTex_ = -1, locMix_ = -1, locMultiply_ = -1;
    int attrPos_ = -1, attrUv_ = -1, attrColor_ = -1;
    Viewport viewport_;
    bool npotRepeat_ = false;  ///< the driver repeats textures of any size
    std::vector<uint8_t> scratch_;  ///< texture upload and read-back rows, reused
};

}  // namespace platform::sdl
