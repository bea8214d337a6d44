#pragma once
// The window backend: an SDL2 window with an OpenGL ES 2 context. The game
// keeps the drawable size it started with (the screen size of the game); a
// resized or fullscreen window shows that picture letterboxed. Input events go
// through SdlEventMapper.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Backend.hpp"
#include "platform/ScenePainter.hpp"
#include "platform/ScreenFit.hpp"
#include "platform/sdl/GlDevice.hpp"
#include "platform/sdl/SdlEventMapper.hpp"

namespace platform::sdl {

class SdlVideo : public VideoBackend {
    struct Key {  // only open() can make one
        explicit Key() = default;
    };

public:
    explicit SdlVideo(Key) {}
    /// Opens a width × height window (points; the drawable may be larger on
    /// high-DPI screens). nullptr after logging when no display or context.
    static std::unique_ptr<SdlVideo> open(int width, int height);
    ~SdlVideo() override;

    int width() const override { return gameW_; }
    int height() const override { return gameH_; }
    void pollEvents(FrameEvents& out) override;
    void render(Scene& scene) override;
    bool screenshot(const std::string& pngFile, std::string& error) override;
    void waitForNextFrame() override;
    bool isHidden() const override { return mapper_.hidden(); }
    bool assetsReady() const override { return device_->residency().ready(); }
    void prefetchArt(std::span<const std::string_view> textures) override { device_->residency().prefetch(textures); }
    void releaseArt(std::span<const std::string_view> textures) override { device_->residency().release(textures); }
    int drawCallsLastFrame() const override { return drawCalls_; }

private:
    void updateViewport();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlDevice> device_;
    ScenePainter painter_;
    int gameW_ = 0, gameH_ = 0, drawW_ = 0, drawH_ = 0;
    Viewport viewport_;
    SdlEventMapper mapper_;
    bool framePending_ = false;
    int drawCalls_ = 0;
    uint64_t lastSwapEnd_ = 0;
    // Presented frames since the first one, for the frame-rate line at exit (--log).
    uint64_t firstSwap_ = 0;
    int64_t presented_ = 0;
    // Start-up and play figures for --log: the scene of the last presented
    // frame, the longest gap between presented frames before the main scene
    // showed, and the process CPU time and frame count when it did.
    std::string lastScene_, renderedScene_;
    double longestGap_ = 0;
    bool playShown_ = false;
    double playCpu_ = 0;
    int64_t playPresented_ = 0;
    uint64_t playSwap_ = 0;
};

}  // namespace platform::sdl
