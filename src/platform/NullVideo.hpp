#pragma once
// Headless backend: no window, no events of its own (scripted input arrives
// through the App's input hook). It runs the whole drawing path except the GL
// calls and records the draw calls of the last frame as the GL backend would
// make them, so tests can check order and batching. Screenshots are refused.
#include "platform/Backend.hpp"
#include "platform/ScenePainter.hpp"

namespace platform {

/// One draw call as the GL backend would issue it.
struct DrawRecord {
    const Camera* camera = nullptr;
    const Texture* texture = nullptr;  ///< null = plain white
    BlendMode blend = BlendMode::Alpha;
    float mix = 1;
    uint32_t indexCount = 0;
    bool clipped = false;       ///< clipped to the camera's edge cover
    bool opaqueTexels = false;  ///< drawn without blending on the material's word
};

class NullVideo : public VideoBackend, private BatchSink {
public:
    static constexpr size_t kRecordCapacity = 1024;  ///< later draws are counted, not recorded

    NullVideo(int w, int h) : w_(w), h_(h) { draws_.reserve(kRecordCapacity); }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void pollEvents(FrameEvents&) override {}
    void render(Scene& scene) override;
    /// Nothing is drawn, so there is no picture (the command line refuses
    /// --screenshot with --headless).
    bool screenshot(const std::string&, std::string& error) override {
        error = "a headless run draws no picture";
        return false;
    }
    int drawCallsLastFrame() const override { return drawCalls_; }
    /// Vertices sent to the device in the last frame.
    size_t verticesLastFrame() const { return painter_.verticesLastFrame(); }
    const ScenePainter& painter() const { return painter_; }
    /// The draw calls of the last frame, in order.
    const std::vector<DrawRecord>& drawsLastFrame() const { return draws_; }

private:
    void beginCamera(const Camera& camera, const Mat4&) override { camera_ = &camera; }
    void drawBatches(std::span<const BatchVertex>, std::span<const uint16_t>, std::span<const Batch> batches) override;

    int w_, h_;
    int drawCalls_ = 0;
    ScenePainter painter_;
    const Camera* camera_ = nullptr;
    std::vector<DrawRecord> draws_;
};

}  // namespace platform
