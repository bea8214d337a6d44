/*
 * Turns SDL window, keyboard, mouse and touch events into one frame's worth of game input,
 * collected in a FrameEvents that the caller passes in. beginFrame() goes first, so that releases
 * held over from the last frame come before new ones; handle() then takes the events one by one.
 * Mouse, finger and key touches all pass through pointer(), which keeps a press and its release in
 * separate frames. Focus and visibility changes meet in pause(), which reports changes only.
 */
#include "platform/sdl/SdlEventMapper.hpp"

#include <cctype>
#include <string>
#include <utility>

namespace platform::sdl {
namespace {

/// Key names as input scripts write them: lower case, '_' for spaces.
void addKeyName(SDL_Keycode key, FrameEvents& out) {
    // SDL returns an empty string for a key it has no name for, and such keys are left out. "Left
    // Shift" becomes "left_shift".
    std::string name = SDL_GetKeyName(key);
    if (name.empty()) return;
    // The cast matters because tolower() is undefined for negative char values, which non-ASCII
    // bytes can be.
    for (char& c : name) c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    out.keys.push_back(std::move(name));
}

}  // namespace

Vec2 SdlEventMapper::drawableToGamePx(float x, float y) const {
    return drawableToGame({x, y}, geo_.drawH, geo_.viewport, geo_.gameW, geo_.gameH);
}

// With an 800-point window on a 1600-pixel drawable, x = 100 becomes pixel 200 before the viewport
// mapping. The max() avoids dividing by zero when the window has no size.
Vec2 SdlEventMapper::mouseToGame(int x, int y) const {
    // Mouse events are in window points; a high-DPI drawable has more pixels.
    return drawableToGamePx(float(x) * float(geo_.drawW) / float(std::max(geo_.windowW, 1)),
                            float(y) * float(geo_.drawH) / float(std::max(geo_.windowH, 1)));
}

void SdlEventMapper::beginFrame(FrameEvents& out) {
    // These go straight into the list, as their press was delivered in an earlier frame.
    for (int i = 0; i < deferredCount_; ++i)
        out.pointers.push_back({deferred_[i].finger, deferred_[i].pos, deferred_[i].phase});
    deferredCount_ = 0;
}

// A release whose press is already in this frame's list waits for the next beginFrame(), so a
// quick tap is seen as down for one frame.
void SdlEventMapper::pointer(FrameEvents& out, int finger, Vec2 pos, TouchPhase phase) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        for (const auto& p : out.pointers)
            if (p.fingerId == finger && p.phase == TouchPhase::Began) {
                if (deferredCount_ < kMaxDeferred) deferred_[deferredCount_++] = {finger, pos, phase};
                return;
            }
    }
    out.pointers.push_back({finger, pos, phase});
}

// Minimizing can bring both a hide and a focus loss; the comparison turns them into a single
// notice.
void SdlEventMapper::pause(FrameEvents& out, bool background) {
    if (paused_ == background) return;
    paused_ = background;
    out.pauseNotice = background ? 1 : 0;
}

// Window events carry no pointer position, so the mouse is cancelled at its last known one.
// Clearing the flags makes the later button or key release be ignored.
void SdlEventMapper::cancelHeld(FrameEvents& out) {
    if (mouseHeld_) pointer(out, 0, mouseLast_, TouchPhase::Canceled);
    if (keyHeld_) pointer(out, kKeyFinger, keyTouchPoint(), TouchPhase::Canceled);
    mouseHeld_ = keyHeld_ = false;
}

void SdlEventMapper::window(const SDL_WindowEvent& e, FrameEvents& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            resized_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            cancelHeld(out);
            pause(out, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            resized_ = true;
            // Some systems give the focus back before they restore the window.
            if (focused_) pause(out, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            cancelHeld(out);
            pause(out, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            // Resuming from window events needs both focus and visibility, whichever comes back
            // last.
            if (!hidden_) pause(out, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out.quit = true;
            break;
        default:
            break;
    }
}

void SdlEventMapper::key(const SDL_KeyboardEvent& e, bool down, FrameEvents& out) {
    if (e.repeat) return;
    const SDL_Scancode sc = e.keysym.scancode;
    // Both keys share one held flag and act as one finger: a second key pressed meanwhile adds no
    // touch, and the first release ends it.
    if (sc == SDL_SCANCODE_SPACE || sc == SDL_SCANCODE_UP) {
        if (down && !keyHeld_) {
            keyHeld_ = true;
            pointer(out, kKeyFinger, keyTouchPoint(), TouchPhase::Began);
        } else if (!down && keyHeld_) {
            keyHeld_ = false;
            pointer(out, kKeyFinger, keyTouchPoint(), TouchPhase::Ended);
        }
    }
    if (!down) return;
    if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_BACKSPACE || sc == SDL_SCANCODE_AC_BACK) out.backKey = true;
    if (sc == SDL_SCANCODE_F11) fullscreenToggle_ = true;
    addKeyName(e.keysym.sym, out);
}

void SdlEventMapper::handle(const SDL_Event& e, FrameEvents& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            window(e.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(out, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(out, false);
            break;
        case SDL_KEYDOWN:
            key(e.key, true, out);
            break;
        case SDL_KEYUP:
            key(e.key, false, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also synthesizes mouse events from touches; they are skipped because the finger
            // events already report them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseHeld_) break;
            mouseHeld_ = true;
            mouseLast_ = mouseToGame(e.button.x, e.button.y);
            pointer(out, 0, mouseLast_, TouchPhase::Began);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            mouseLast_ = mouseToGame(e.motion.x, e.motion.y);
            pointer(out, 0, mouseLast_, TouchPhase::Moved);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            mouseLast_ = mouseToGame(e.button.x, e.button.y);
            pointer(out, 0, mouseLast_, TouchPhase::Ended);
            break;
        // Finger ids are folded into 1 to 999, leaving 0 to the mouse; an SDL id of 1000 gives 1 +
        // 1000 % 999 = 2.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window.
            int id = 1 + int(uint64_t(e.tfinger.fingerId) % 999);
            Vec2 pos = drawableToGamePx(e.tfinger.x * float(geo_.drawW), e.tfinger.y * float(geo_.drawH));
            TouchPhase ph = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                            : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                         : TouchPhase::Ended;
            pointer(out, id, pos, ph);
            break;
        }
        default:
            break;
    }
}

}  // namespace platform::sdl
