#pragma once
// Turns a web page's input into the game's raw input of a frame. The page calls
// the event functions as the browser reports events (between frames); the
// frame's poll takes what has gathered. Touches and the left mouse button
// become pointers in game pixels (origin bottom-left); a mouse event that comes
// soon after a touch is the browser's imitation of that touch and is skipped,
// so a tap never counts twice. Space / ArrowUp hold a touch in the jump area,
// Escape / Backspace are the back key, and the page going hidden or losing the
// focus sends the application-pause notice. Plain C++: no browser needed, so
// it can be fed events directly.
#include <string_view>

#include "platform/Backend.hpp"
#include "platform/ScreenFit.hpp"

namespace platform::web {

class WebEventMapper {
public:
    /// Finger ids: the mouse is 0, touches 1..999, the key-held jump touch 1000.
    static constexpr int kMouseFinger = 0;
    static constexpr int kKeyFinger = 1000;
    /// Mouse events this long after a touch event are the touch's imitation.
    static constexpr double kMouseAfterTouchMs = 1000;

    struct Geometry {
        int gameW = 1, gameH = 1;  ///< the game's screen size in pixels
        float cssW = 1, cssH = 1;  ///< the canvas's size in CSS pixels (event coordinates)
        int drawW = 1, drawH = 1;  ///< the canvas's drawing-buffer pixels
        Viewport viewport;         ///< where the game's picture sits in the drawing buffer
    };
    WebEventMapper();
    void setGeometry(const Geometry& g) { geo_ = g; }
    const Geometry& geometry() const { return geo_; }

    /// Moves everything gathered since the last poll into `out`.
    void poll(FrameEvents& out);

    // Events as the page reports them: positions in CSS pixels from the canvas's
    // top-left corner, times in milliseconds on one clock.
    void touch(long identifier, float cssX, float cssY, TouchPhase phase, double timeMs);
    void mouseButton(bool down, int button, float cssX, float cssY, double timeMs);
    void mouseMove(float cssX, float cssY, double timeMs);
    /// `code` is the physical key ("Space", "ArrowUp", "KeyA"), `key` what it types ("a", "ArrowUp").
    /// Answers whether the page should keep the key from the browser (scrolling, going back).
    bool key(std::string_view code, std::string_view key, bool down, bool repeat);
    void visibility(bool hidden);
    void focus(bool focused);

    bool hidden() const { return hidden_; }
    /// The jump-area point the keys press: (0.5, 0.9) of the screen from the top-left.
    Vec2 keyTouchPoint() const { return {0.5f * float(geo_.gameW), 0.1f * float(geo_.gameH)}; }
    Vec2 cssToGame(float cssX, float cssY) const;

private:
    void pointer(int finger, Vec2 pos, TouchPhase phase);
    void pause(bool background);
    void cancelHeld();
    bool mouseIsImitation(double timeMs) const {
        return lastTouchMs_ >= 0 && timeMs - lastTouchMs_ < kMouseAfterTouchMs;
    }

    Geometry geo_;
    FrameEvents queued_;
    bool hidden_ = false, focused_ = true, paused_ = false;
    bool mouseHeld_ = false, keyHeld_ = false;
    Vec2 mouseLast_{0, 0};
    double lastTouchMs_ = -1;
    static constexpr int kMaxTouches = 10;
    struct HeldTouch {
        int finger;
        Vec2 pos;
    };
    HeldTouch touches_[kMaxTouches];
    int touchCount_ = 0;
};

}  // namespace platform::web
