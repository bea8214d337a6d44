#pragma once
// The system's window, GL and audio libraries keep allocations for the life of
// the process (and some unload their drivers before exit), which the leak
// checker of sanitizer builds would report as the game's own. What they
// allocate while a SystemAllocations object lives is exempt; everything else
// stays checked. Nothing happens in other builds.
#if defined(__SANITIZE_ADDRESS__)
#define BALL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BALL_LEAK_CHECKED 1
#endif
#endif

#ifdef BALL_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

#ifdef BALL_LEAK_CHECKED
class SystemAllocations {
    __lsan::ScopedDisabler off_;
};
#else
class SystemAllocations {};
#endif

}  // namespace platform
