/*
 * Gathers page events in one queue between frames; poll() hands the queue to the frame and empties
 * it. The event functions filter by state (hidden, paused, already held, imitation of a touch),
 * convert positions and pass them to pointer(). The touch table, mouseHeld_ and keyHeld_ remember
 * what is down, so a stray release or move is ignored. Hiding or blurring the page cancels what is
 * held and pauses; input resumes once the page is both visible and focused.
 */
#include "platform/web/WebEventMapper.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::web {
namespace {

/// Key names as input scripts write them: lower case, '_' for spaces, arrows
/// by their direction ("up"), so the web and the window build name keys alike.
std::string keyName(std::string_view key) {
    // Must come before the loop, which would turn a lone space into "_". "ArrowUp" loses its first
    // five letters and comes out as "up".
    if (key == " ") return "space";
    if (key.substr(0, 5) == "Arrow") key.remove_prefix(5);
    std::string name(key);
    for (char& c : name) c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

WebEventMapper::WebEventMapper() {
    // Room for a busy frame, so gathering events does not allocate in play.
    queued_.pointers.reserve(64);
    queued_.keys.reserve(16);
}

Vec2 WebEventMapper::cssToGame(float cssX, float cssY) const {
    // With cssW 400 and drawW 800, x 100 becomes 200 in the drawing buffer. The floor of 1 avoids
    // dividing by zero when the canvas has no size.
    const float sx = float(geo_.drawW) / std::max(geo_.cssW, 1.0f);
    const float sy = float(geo_.drawH) / std::max(geo_.cssH, 1.0f);
    return drawableToGame({cssX * sx, cssY * sy}, geo_.drawH, geo_.viewport, geo_.gameW, geo_.gameH);
}

// Adds to `out` without erasing what it holds: flags are or-ed, and a pause notice is written only
// when one waits (-1 means none). clear() keeps the reserved capacity, which pointer() and key()
// use as their limit.
void WebEventMapper::poll(FrameEvents& out) {
    out.quit = out.quit || queued_.quit;
    out.backKey = out.backKey || queued_.backKey;
    if (queued_.pauseNotice >= 0) out.pauseNotice = queued_.pauseNotice;
    out.pointers.insert(out.pointers.end(), queued_.pointers.begin(), queued_.pointers.end());
    out.keys.insert(out.keys.end(), queued_.keys.begin(), queued_.keys.end());
    queued_.quit = queued_.backKey = false;
    queued_.pauseNotice = -1;
    queued_.pointers.clear();
    queued_.keys.clear();
}

void WebEventMapper::pointer(int finger, Vec2 pos, TouchPhase phase) {
    if (queued_.pointers.size() < queued_.pointers.capacity()) queued_.pointers.push_back({finger, pos, phase});
}

void WebEventMapper::touch(long identifier, float cssX, float cssY, TouchPhase phase, double timeMs) {
    // Noted even while hidden or paused, so the imitation mouse events of an ignored touch are
    // still recognised.
    lastTouchMs_ = timeMs;
    if (hidden_ || paused_) return;
    // Folds the identifier into 1..999: 0 gives 1, 998 gives 999, 999 gives 1 again. The unsigned
    // cast keeps a negative identifier from giving a finger below 1.
    const int finger = 1 + int((unsigned long)identifier % 999UL);
    const Vec2 pos = cssToGame(cssX, cssY);
    auto* held = std::find_if(touches_, touches_ + touchCount_, [&](const HeldTouch& t) { return t.finger == finger; });
    const bool isHeld = held != touches_ + touchCount_;
    switch (phase) {
        case TouchPhase::Began:
            if (isHeld || touchCount_ == kMaxTouches) return;
            touches_[touchCount_++] = {finger, pos};
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!isHeld) return;
            held->pos = pos;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!isHeld) return;
            *held = touches_[--touchCount_];
            break;
    }
    pointer(finger, pos, phase);
}

void WebEventMapper::mouseButton(bool down, int button, float cssX, float cssY, double timeMs) {
    if (button != 0 || mouseIsImitation(timeMs)) return;
    // Drops a repeated press, and a release whose press was never taken or was already cancelled.
    if (down == mouseHeld_) return;
    if (down && (hidden_ || paused_)) return;
    mouseHeld_ = down;
    mouseLast_ = cssToGame(cssX, cssY);
    pointer(kMouseFinger, mouseLast_, down ? TouchPhase::Began : TouchPhase::Ended);
}

void WebEventMapper::mouseMove(float cssX, float cssY, double timeMs) {
    if (!mouseHeld_ || mouseIsImitation(timeMs)) return;
    mouseLast_ = cssToGame(cssX, cssY);
    pointer(kMouseFinger, mouseLast_, TouchPhase::Moved);
}

bool WebEventMapper::key(std::string_view code, std::string_view key, bool down, bool repeat) {
    const bool jump = code == "Space" || code == "ArrowUp";
    const bool back = code == "Escape" || code == "Backspace";
    // Ignored keys get the same answer, so holding Space down still does not scroll the page.
    if (repeat || hidden_ || paused_) return jump || back;
    if (jump) {
        if (down && !keyHeld_) {
            keyHeld_ = true;
            pointer(kKeyFinger, keyTouchPoint(), TouchPhase::Began);
        } else if (!down && keyHeld_) {
            keyHeld_ = false;
            pointer(kKeyFinger, keyTouchPoint(), TouchPhase::Ended);
        }
    }
    if (down) {
        if (back) queued_.backKey = true;
        if (!key.empty() && queued_.keys.size() < queued_.keys.capacity()) queued_.keys.push_back(keyName(key));
    }
    return jump || back;
}

void WebEventMapper::pause(bool background) {
    // Hiding and blurring can both arrive for one switch of tabs; only the first queues a notice.
    // If the state flips twice before a poll, the later notice replaces the earlier.
    if (paused_ == background) return;
    paused_ = background;
    queued_.pauseNotice = background ? 1 : 0;
}

// Forgets what was held as well, so the browser's later release of the same finger or key does not
// end it twice.
void WebEventMapper::cancelHeld() {
    if (mouseHeld_) pointer(kMouseFinger, mouseLast_, TouchPhase::Canceled);
    if (keyHeld_) pointer(kKeyFinger, keyTouchPoint(), TouchPhase::Canceled);
    for (int i = 0; i < touchCount_; ++i) pointer(touches_[i].finger, touches_[i].pos, TouchPhase::Canceled);
    mouseHeld_ = keyHeld_ = false;
    touchCount_ = 0;
}

void WebEventMapper::visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        cancelHeld();
        pause(true);
    } else if (focused_) {
        pause(false);
    }
}

void WebEventMapper::focus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        cancelHeld();
        pause(true);
    } else if (!hidden_) {
        pause(false);
    }
}

}  // namespace platform::web
