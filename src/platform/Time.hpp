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

/// Turns real elapsed time into fixed logic steps of 1/60 s: an accumulator
/// that runs at most kMaxSteps steps per display frame and then drops the rest,
/// so a stall (a breakpoint, a slow disk) never makes the game race to catch up.
class FixedStep {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 4;
    /// A display frame within this of one step counts as exactly one step, so
    /// vsync jitter does not alternate between 0 and 2 steps.
    static constexpr double kSnap = 0.0002;

    /// Adds `elapsed` real seconds (negative counts as 0) and returns how many
    /// steps are due now, 0..kMaxSteps.
    int advance(double elapsed) {
        if (!(elapsed > 0)) elapsed = 0;
        if (elapsed > kMaxSteps * kStep + kStep) elapsed = kMaxSteps * kStep + kStep;
        if (elapsed > kStep - kSnap && elapsed < kStep + kSnap) elapsed = kStep;
        backlog_ += elapsed;
        int n = 0;
        while (backlog_ >= kStep && n < kMaxSteps) {
            backlog_ -= kStep;
            ++n;
        }
        if (backlog_ >= kStep) backlog_ = 0;  // too far behind: drop the time
        return n;
    }
    /// Seconds accumulated towards the next step.
    double backlog() const { return backlog_; }
    void reset() { backlog_ = 0; }

private:
    double backlog_ = 0;
};

}  // namespace platform
