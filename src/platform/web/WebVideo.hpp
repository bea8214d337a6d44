#pragma once
// The browser backend: the page's canvas with a WebGL (OpenGL ES 2) context,
// drawn by the same GL device as the window build. The canvas fills the page;
// its drawing buffer follows the page's size times the device pixel ratio
// (sharp on high-DPI screens) and the game's picture sits letterboxed in it at
// the aspect the game started with. Input comes from the page's events
// through WebEventMapper. The browser presents the frame when the animation
// frame that drew it returns.
#include <memory>

#include "platform/Backend.hpp"
#include "platform/ScenePainter.hpp"
#include "platform/ScreenFit.hpp"
#include "platform/sdl/GlDevice.hpp"
#include "platform/web/WebEventMapper.hpp"

namespace platform::web {

class WebVideo : public VideoBackend {
    struct Key {  // only open() can make one
        explicit Key() = default;
    };

public:
    explicit WebVideo(Key) {}
    /// Takes the page's canvas. The game is laid out landscape for a screen of
    /// width × height pixels, or (0 × 0) for the canvas's size in device pixels
    /// at start, as a window build does for its window. nullptr after logging
    /// when the page has no WebGL.
    static std::unique_ptr<WebVideo> open(int width, int height);
    ~WebVideo() override;

    int width() const override { return gameW_; }
    int height() const override { return gameH_; }
    void pollEvents(FrameEvents& out) override;
    void render(Scene& scene) override;
    bool screenshot(const std::string& pngFile, std::string& error) override;
    bool isHidden() const override { return mapper_.hidden(); }
    int drawCallsLastFrame() const override { return drawCalls_; }

    WebEventMapper& mapper() { return mapper_; }
    /// Frames drawn so far.
    int64_t framesDrawn() const { return drawn_; }

private:
    void followPageSize();
    void registerEvents();

    intptr_t context_ = 0;
    std::unique_ptr<sdl::GlDevice> device_;
    ScenePainter painter_;
    WebEventMapper mapper_;
    int gameW_ = 0, gameH_ = 0, drawW_ = 0, drawH_ = 0;
    double cssW_ = 0, cssH_ = 0, ratio_ = 0;
    Viewport viewport_;
    bool drawnThisFrame_ = false;
    int drawCalls_ = 0;
    int64_t drawn_ = 0;
};

}  // namespace platform::web
