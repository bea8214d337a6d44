#pragma once
// What the App needs from a platform backend: events in, pictures out. The
// headless backend (NullVideo) and the SDL2 / GLES2 one implement it.
#include <string>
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
    /// False while art decoded at launch is still on its way to the device; a
    /// scene switch waits for it with the current scene on screen.
    virtual bool assetsReady() const { return true; }
    virtual int drawCallsLastFrame() const { return 0; }
};

}  // namespace platform
