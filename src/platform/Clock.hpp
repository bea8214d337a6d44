#pragma once
// Local date and time for the game (score dates). Normally the system's local
// clock; `--clock YYYYMMDDhhmmss` fixes it at start, after which it advances
// with game time (the App advances it every step), so headless runs write
// exact dates.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  ///< month 1-12
    int hour = 0, minute = 0, second = 0;

    /// YYYYMMDDhhmmss as one number.
    uint64_t packed() const;
    int dateNumber() const { return year * 10000 + month * 100 + day; }      ///< YYYYMMDD
    int timeNumber() const { return hour * 10000 + minute * 100 + second; }  ///< hhmmss
    auto operator<=>(const LocalDateTime&) const = default;

    /// Parses exactly 14 digits YYYYMMDDhhmmss naming a real calendar moment.
    static std::optional<LocalDateTime> parse(std::string_view digits);
    /// This moment plus whole seconds (calendar arithmetic, no time zone).
    LocalDateTime plusSeconds(int64_t seconds) const;
};

class Clock {
public:
    static LocalDateTime now();
    /// Fixes the clock at `start`; from then on only advance() moves it.
    static void fix(const LocalDateTime& start);
    /// Game time passing (called once per logic step by the App).
    static void advance(float seconds);
    /// Back to the system clock.
    static void useSystemClock();
    static bool isFixed();
    /// Seconds on a monotonic clock: the real one, or game time while the
    /// clock is fixed (so headless runs measure exact, repeatable durations).
    static double monotonicSeconds();
};

/// Measures elapsed time from its start on Clock::monotonicSeconds().
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() { start_ = Clock::monotonicSeconds(); }
    double elapsedSeconds() const { return Clock::monotonicSeconds() - start_; }

private:
    double start_ = 0;
};

}  // namespace platform
