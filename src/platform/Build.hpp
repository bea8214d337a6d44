#pragma once
// Build and run flags, runtime settings so headless tests can set each one:
//  - the development-build flag: on in BALL_DEV_BUILD builds or with --dev;
//  - "running in the development environment": a separate flag that changes
//    game behaviour, so it is always off unless a test or tool sets it;
//  - whether we run headless (no window, GL or audio device).
namespace platform {

class Build {
public:
    static bool isDev() { return dev_; }
    static void setDev(bool on) { dev_ = on; }
    static bool isDevEnvironment() { return devEnvironment_; }
    static void setDevEnvironment(bool on) { devEnvironment_ = on; }
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool on) { headless_ = on; }

private:
#ifdef BALL_DEV_BUILD
    static inline bool dev_ = true;
#else
    static inline bool dev_ = false;
#endif
    static inline bool devEnvironment_ = false;
    static inline bool headless_ = false;
};

}  // namespace platform
