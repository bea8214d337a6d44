#pragma once
// Turns SDL events into the game's raw input of a frame: the left mouse button
// and touch-screen fingers become pointers in game pixels (origin bottom-left),
// Space / Up hold a touch in the jump area, Escape / Backspace / the Android
// back key are the back key, focus loss and minimising the pause notice. SDL's
// mouse events made from touches are skipped so nothing counts twice, and a
// release in the frame of its press is held back to the next frame. Needs no
// window, so it can be fed events directly.
#include <SDL.h>

#include <utility>

#include "platform/Backend.hpp"
#include "platform/ScreenFit.hpp"

namespace platform::sdl {

class SdlEventMapper {
public:
    /// Finger id of the key-held jump touch; the mouse is 0, fingers 1..999.
    static constexpr int kKeyFinger = 1000;

    struct Geometry {
        int gameW = 1, gameH = 1;      ///< the game's screen size in pixels
        int drawW = 1, drawH = 1;      ///< the window's drawable pixels
        int windowW = 1, windowH = 1;  ///< the window's size in points (mouse coordinates)
        Viewport viewport;             ///< where the game's picture sits in the drawable
    };
    void setGeometry(const Geometry& g) { geo_ = g; }
    const Geometry& geometry() const { return geo_; }

    /// Starts a frame: releases held back from the last frame go out first.
    void beginFrame(FrameEvents& out);
    void handle(const SDL_Event& e, FrameEvents& out);

    bool hidden() const { return hidden_; }
    /// True once after F11 or a size change: the window must act on it.
    bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
    bool takeResize() { return std::exchange(resized_, false); }

    /// The jump-area point the keys press: (0.5, 0.9) of the screen from the top-left.
    Vec2 keyTouchPoint() const { return {0.5f * float(geo_.gameW), 0.1f * float(geo_.gameH)}; }

private:
    Vec2 drawableToGamePx(float x, float y) const;
    Vec2 mouseToGame(int x, int y) const;
    void pointer(FrameEvents& out, int finger, Vec2 pos, TouchPhase phase);
    void window(const SDL_WindowEvent& e, FrameEvents& out);
    void key(const SDL_KeyboardEvent& e, bool down, FrameEvents& out);
    void pause(FrameEvents& out, bool background);
    void cancelHeld(FrameEvents& out);

    Geometry geo_;
    bool hidden_ = false, paused_ = false;
    bool focused_ = true;  ///< keyboard focus, as the last focus event said
    bool mouseHeld_ = false, keyHeld_ = false;
    Vec2 mouseLast_{0, 0};
    bool fullscreenToggle_ = false, resized_ = false;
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
