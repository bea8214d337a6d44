#pragma once
// Build and run flags: the game's development-build flag (CMake BALL_DEV_BUILD
// or --dev) and whether we run headless.
namespace platform {

class Build {
public:
    static bool isDev() { return dev_; }
    static void setDev(bool on) { dev_ = on; }
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool on) { headless_ = on; }

private:
#ifdef BALL_DEV_BUILD
    static inline bool dev_ = true;
#else
    static inline bool dev_ = false;
#endif
    static inline bool headless_ = false;
};

}  // namespace platform
