#pragma once
// The per-frame input snapshot: touches (pixel positions, origin bottom-left),
// the back-key edge, and the application-pause notices of this frame. Every
// reader in a frame sees the same snapshot; ended touches and the back edge are
// gone in the next frame.
#include <array>
#include <cstdint>

#include "platform/Math.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  ///< drawable pixels, origin bottom-left, y up
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;

    static int touchCount() { return count_; }
    static const Touch& getTouch(int i) { return touches_[size_t(i)]; }
    /// True only in the frame the back key went down.
    static bool backKeyDown() { return back_; }

    // Written by the App once per frame.
    static void clearFrame() {
        count_ = 0;
        back_ = false;
    }
    static void addTouch(const Touch& t) {
        if (count_ < kMaxTouches) touches_[size_t(count_++)] = t;
    }
    static void setBackKeyDown(bool down) { back_ = down; }

private:
    static inline std::array<Touch, kMaxTouches> touches_{};
    static inline int count_ = 0;
    static inline bool back_ = false;
};

/// Screen size in drawable pixels and density, fixed at start.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void set(int w, int h, float dpi) {
        width_ = w;
        height_ = h;
        dpi_ = dpi;
    }

private:
    static inline int width_ = 1136;
    static inline int height_ = 640;
    static inline float dpi_ = 326;
};

}  // namespace platform
