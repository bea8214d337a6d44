#pragma once
// Keeps frames from coming faster than a target rate when vsync does not (a
// virtual display, a driver that ignores the swap interval, a hidden window):
// sleep until just before the next frame boundary, then spin the last stretch.
// The window backend turns it off while a 60 Hz vsync already paces frames.
#include <chrono>

namespace platform::sdl {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLimiter(double framesPerSecond = 60.0);
    /// Blocks until the next boundary; a late frame moves the schedule on
    /// instead of rushing frames to catch up.
    void wait();

private:
    Clock::duration period_;
    Clock::time_point next_;
    bool started_ = false;
};

}  // namespace platform::sdl
