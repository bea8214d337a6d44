#pragma once
// The window backend: an SDL2 window with an OpenGL ES 2 context. The game
// keeps the drawable size it started with (the screen size of the game); a
// resized or fullscreen window shows that picture letterboxed. Mouse, touch and
// keys become the game's touches, back key and pause notices.
#include <SDL.h>

#include <memory>

#include "platform/Backend.hpp"
#include "platform/ScenePainter.hpp"
#include "platform/ScreenFit.hpp"
#include "platform/sdl/FrameLimiter.hpp"
#include "platform/sdl/GlDevice.hpp"

namespace platform::sdl {

class SdlVideo : public VideoBackend {
public:
    /// Opens a width × height window (points; the drawable may be larger on
    /// high-DPI screens). nullptr after logging when no display or context.
    static std::unique_ptr<SdlVideo> open(int width, int height);
    ~SdlVideo() override;

    int width() const override { return gameW_; }
    int height() const override { return gameH_; }
    void pollEvents(FrameEvents& out) override;
    void render(Scene& scene) override;
    bool screenshot(const std::string& pngFile) override;
    void waitForNextFrame() override;
    bool isHidden() const override { return hidden_; }
    int drawCallsLastFrame() const override { return drawCalls_; }

    /// Finger id of the key-held jump touch (Space / Up).
    static constexpr int kKeyFinger = 1000;

private:
    SdlVideo() = default;
    void updateViewport();
    Vec2 toGame(float drawableX, float drawableY) const;
    Vec2 windowToGame(int x, int y) const;
    void pointer(FrameEvents& out, int finger, Vec2 pos, TouchPhase phase);
    void handleWindowEvent(const SDL_WindowEvent& e, FrameEvents& out);
    void handleKey(const SDL_KeyboardEvent& e, bool down, FrameEvents& out);
    void sendPause(FrameEvents& out, bool background);
    void cancelHeld(FrameEvents& out);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlDevice> device_;
    ScenePainter painter_;
    FrameLimiter limiter_;
    int gameW_ = 0, gameH_ = 0, drawW_ = 0, drawH_ = 0;
    Viewport viewport_;
    bool hidden_ = false, paused_ = false, framePending_ = false;
    bool mouseHeld_ = false, keyHeld_ = false;
    int drawCalls_ = 0;
    // Vsync detection: average time spent in the swap and between frames.
    double swapAverage_ = 0, intervalAverage_ = 0;
    uint64_t lastSwapEnd_ = 0;
    // A release in the frame of its press is reported in the next frame.
    struct Deferred {
        int finger;
        Vec2 pos;
        TouchPhase phase;
    };
    static constexpr int kMaxDeferred = 16;
    Deferred deferred_[kMaxDeferred];
    int deferredCount_ = 0;
};

}  // namespace platform::sdl
