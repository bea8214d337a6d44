#pragma once
// Headless backend: no window, no events of its own (scripted input arrives
// through the App's input hook). It runs the whole drawing path except the GL
// calls, so draw calls are counted as the GL backend would make them.
// Screenshots are refused.
#include "platform/Backend.hpp"
#include "platform/ScenePainter.hpp"

namespace platform {

class NullVideo : public VideoBackend, private BatchSink {
public:
    NullVideo(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void pollEvents(FrameEvents&) override {}
    void render(Scene& scene) override;
    bool screenshot(const std::string&) override { return false; }
    int drawCallsLastFrame() const override { return drawCalls_; }
    /// Vertices sent to the device in the last frame.
    size_t verticesLastFrame() const { return painter_.verticesLastFrame(); }
    const ScenePainter& painter() const { return painter_; }

private:
    void drawBatches(std::span<const BatchVertex>, std::span<const uint16_t>, std::span<const Batch>) override {}

    int w_, h_;
    int drawCalls_ = 0;
    ScenePainter painter_;
};

}  // namespace platform
