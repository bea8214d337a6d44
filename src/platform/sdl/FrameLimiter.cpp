#include "platform/sdl/FrameLimiter.hpp"

#include <thread>

namespace platform::sdl {

FrameLimiter::FrameLimiter(double fps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))) {}

void FrameLimiter::wait() {
    auto now = Clock::now();
    if (!started_) {
        started_ = true;
        next_ = now + period_;
        return;
    }
    if (now >= next_) {
        // Late: the next frame is one period from now (no rush to catch up).
        next_ = now + period_;
        return;
    }
    // Sleep to 1 ms before the boundary (sleeps overshoot by up to a few
    // hundred microseconds), then spin the rest.
    constexpr auto kSpin = std::chrono::microseconds(1000);
    if (next_ - now > kSpin) std::this_thread::sleep_for(next_ - now - kSpin);
    while (Clock::now() < next_) std::this_thread::yield();
    next_ += period_;
}

}  // namespace platform::sdl
