#pragma once
// Headless backend: no window, nothing drawn, no events of its own (scripted
// input arrives through the App's input hook). Screenshots are refused.
#include "platform/Backend.hpp"

namespace platform {

class NullVideo : public VideoBackend {
public:
    NullVideo(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void pollEvents(FrameEvents&) override {}
    void render(Scene&) override {}
    bool screenshot(const std::string&) override { return false; }

private:
    int w_, h_;
};

}  // namespace platform
