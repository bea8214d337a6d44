#pragma once
// What the App needs from a platform backend: events in, pictures out. The
// headless backend (NullVideo) and the SDL2 / GLES2 one implement it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace platform {

class Scene;

/// Raw input gathered by a backend during one frame.
struct FrameEvents {
    bool quit = false;
    bool backKey = false;
    int pauseNotice = -1;  ///< -1 none, 1 going to background, 0 back in front
    struct Pointer {
        int fingerId;
        Vec2 pixel;  ///< drawable pixels, origin bottom-left
        TouchPhase phase;
    };
    std::vector<Pointer> pointers;  ///< began / moved / ended changes this frame
    std::vector<std::string> keys;  ///< keys pressed this frame (names as in input scripts)
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Gathers this frame's events.
    virtual void pollEvents(FrameEvents& out) = 0;
    /// Draws every enabled camera of the scene and presents the frame.
    virtual void render(Scene& scene) = 0;
    /// Writes the last drawn frame as PNG; false, with `error` saying why, when
    /// the whole file could not be written.
    virtual bool screenshot(const std::string& pngFile, std::string& error) = 0;
    /// Presents the drawn frame (the swap may block for vsync); headless returns at once.
    /// The app then sleeps until the next step is due.
    virtual void waitForNextFrame() {}
    /// Whether the app is minimised / hidden (nothing is drawn then).
    virtual bool isHidden() const { return false; }
    /// False while the art the first screen draws is still on its way to the
    /// device; a scene switch waits for it with the current scene on screen.
    virtual bool assetsReady() const { return true; }
    /// Hints from the screen flow, by texture name (pictures the screen's shape
    /// does not use are ignored). Art the next screens may draw: decoded on
    /// worker threads and uploaded a few milliseconds a frame, ahead of need.
    virtual void prefetchArt(std::span<const std::string_view> /*textures*/) {}
    /// Art no screen now up can draw: its copy on the device is freed. It
    /// comes back by prefetchArt(), or is decoded when drawn (a hitch).
    virtual void releaseArt(std::span<const std::string_view> /*textures*/) {}
    virtual int drawCallsLastFrame() const { return 0; }
};

}  // namespace platform
