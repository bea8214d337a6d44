#pragma once
// The per-frame input snapshot: touches (pixel positions, origin bottom-left),
// the back-key edge, and the application-pause notices of this frame. Every
// reader in a frame sees the same snapshot; ended touches and the back edge are
// gone in the next frame.
#include <array>
#include <cstdint>
#include <string_view>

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
    /// Named keys pressed in this frame (debug keys, scripted `key NAME` lines).
    static int keyCount() { return keyCount_; }
    static std::string_view key(int i) { return keys_[size_t(i)].data(); }
    static bool keyPressed(std::string_view name) {
        for (int i = 0; i < keyCount_; ++i)
            if (key(i) == name) return true;
        return false;
    }

    // Written by the App once per frame.
    static void clearFrame() {
        count_ = 0;
        back_ = false;
        keyCount_ = 0;
    }
    static void addTouch(const Touch& t) {
        if (count_ < kMaxTouches) touches_[size_t(count_++)] = t;
    }
    static void setBackKeyDown(bool down) { back_ = down; }
    static void setTouchPosition(int i, Vec2 pixel) { touches_[size_t(i)].position = pixel; }
    static void replaceTouch(int i, const Touch& t) { touches_[size_t(i)] = t; }
    /// Records a key press; names longer than kMaxKeyName-1 bytes are cut.
    static void addKey(std::string_view name) {
        if (keyCount_ >= kMaxKeys) return;
        auto& slot = keys_[size_t(keyCount_++)];
        size_t n = std::min(name.size(), slot.size() - 1);
        name.copy(slot.data(), n);
        slot[n] = '\0';
    }
    static constexpr int kMaxKeys = 8;
    static constexpr size_t kMaxKeyName = 24;

private:
    static inline std::array<Touch, kMaxTouches> touches_{};
    static inline int count_ = 0;
    static inline bool back_ = false;
    static inline std::array<std::array<char, kMaxKeyName>, kMaxKeys> keys_{};
    static inline int keyCount_ = 0;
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
