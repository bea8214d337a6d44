#pragma once
// Game time. The logic runs in fixed steps of 1/60 s (see App); deltaTime() is
// the length of the current step as the game sees it.
#include <cstdint>

namespace platform {

class Time {
public:
    static float deltaTime() { return delta_; }
    static float time() { return time_; }
    static int64_t frameCount() { return frame_; }

    /// Accepted settings the game writes; the App holds the loop at 60 steps/s.
    static void setTargetFrameRate(int fps) { targetFps_ = fps; }
    static int targetFrameRate() { return targetFps_; }
    static void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    static bool multiTouchEnabled() { return multiTouch_; }

    // Driven by the App's frame loop (and by tests).
    static void setDeltaTime(float d) { delta_ = d; }
    static void beginFrame(int64_t frame, float delta) {
        frame_ = frame;
        delta_ = delta;
        time_ += delta;
    }
    static void reset() {
        delta_ = 1.0f / 60.0f;
        time_ = 0;
        frame_ = 0;
    }

private:
    static inline float delta_ = 1.0f / 60.0f;
    static inline float time_ = 0;
    static inline int64_t frame_ = 0;
    static inline int targetFps_ = 60;
    static inline bool multiTouch_ = true;
};

}  // namespace platform
