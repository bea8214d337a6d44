#pragma once
// The OpenGL ES 2 drawing device: a shader per blend rule (texture × vertex
// colour with `_Blend`, and the multiply rule), one pre-sized dynamic vertex
// and index buffer that every batch streams into. Render state (program,
// blending, texture, uniforms) is set only when it changes. Batches of an
// opaque texture with opaque colours are drawn without blending.
//
// Textures are uploaded top row first as decoded; the vertex shader flips v so
// v = 0 samples the bottom of the image. File art comes and goes through the
// TextureResidency (decoded ahead on worker threads, or at first draw) and its
// pixels are freed straight after upload. Needs a current context.
#include <cstdint>
#include <string>

#include "platform/RenderBatcher.hpp"
#include "platform/ScreenFit.hpp"
#include "platform/TextureResidency.hpp"

namespace platform::sdl {

class GlDevice : public BatchSink, private TextureResidency::Device {
public:
    GlDevice() = default;
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Compiles the shaders and allocates the buffers; false (after logging) on failure.
    bool init();
    /// Clears the whole drawable to black and sets the game's viewport.
    void beginFrame(int drawW, int drawH, const Viewport& vp);

    void beginCamera(const Camera& camera, const Mat4& viewProjection) override;
    void drawBatches(std::span<const BatchVertex> vertices, std::span<const uint16_t> indices,
                     std::span<const Batch> batches) override;

    /// Which file art is on the GPU; its uploadDecoded() runs a few ms a frame.
    TextureResidency& residency() { return residency_; }

    /// Reads the viewport of the back buffer and writes it as PNG.
    bool writeScreenshot(const std::string& file, std::string& error);

private:
    struct Program {
        uint32_t id = 0;
        int locViewProj = -1, locTex = -1, locMix = -1;
        float mix = -1;             ///< last `uMix` set
        uint64_t cameraSerial = 0;  ///< camera whose matrix it holds
    };
    bool link(Program& p, const char* fragmentSource, const char* vertexSource);
    void use(Program& p);
    void bindTexture(uint32_t handle);
    uint32_t textureHandle(const Texture* t);
    uint32_t upload(const DecodedImage& img) override;
    void destroy(uint32_t handle) override;

    Program plain_, blend_, multiply_;
    uint32_t vbo_ = 0, ibo_ = 0, white_ = 0;
    Viewport viewport_;
    bool npotRepeat_ = false;  ///< the driver repeats textures of any size
    Mat4 viewProj_{1.0f};
    uint64_t cameraSerial_ = 0;
    // Current GL state, so each change is made once.
    uint32_t program_ = 0, boundTexture_ = 0;
    int blending_ = -1;   ///< -1 unknown, 0 off, 1 on
    int blendFunc_ = -1;  ///< BlendMode as int, -1 unknown
    bool scissoring_ = false;
    /// The current camera's EdgeCover rectangle in drawable pixels (x, y, width, height).
    int cover_[4] = {0, 0, 0, 0};
    TextureResidency residency_{*this};
};

}  // namespace platform::sdl
