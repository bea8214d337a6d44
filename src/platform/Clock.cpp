/*
 * Supplies local date and time from one of two sources: the system clock, or a fixed start plus
 * the game seconds added since. Whether gFixed holds a value decides for now() and
 * monotonicSeconds() alike, so fix() and useSystemClock() switch both together. Fixed time becomes
 * a date by way of a day count from 1970-01-01 and back.
 */
#include "platform/Clock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {
std::optional<LocalDateTime> gFixed;
double gElapsed = 0;  // game seconds since fix(), in double so long runs keep whole seconds

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, so a leap day comes last
    // and shifts no later month.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}
}  // namespace

uint64_t LocalDateTime::packed() const { return uint64_t(dateNumber()) * 1000000ull + uint64_t(timeNumber()); }

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view s) {
    if (s.size() != 14) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    LocalDateTime t{num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2)};
    // The month range is tested before daysIn(), which indexes its table with month - 1.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

LocalDateTime LocalDateTime::plusSeconds(int64_t seconds) const {
    int64_t total = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second + seconds;
    // Rounds down, not toward zero, so rest stays within 0 to 86399 before 1970 too: total -1
    // gives day -1 and rest 86399, which is 23:59:59.
    int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    int64_t rest = total - days * 86400;
    LocalDateTime r;
    civilFromDays(days, r.year, r.month, r.day);
    r.hour = int(rest / 3600);
    r.minute = int(rest / 60 % 60);
    r.second = int(rest % 60);
    return r;
}

LocalDateTime Clock::now() {
    if (gFixed) {
        // Fractions stay in gElapsed, so short steps still add up to whole seconds.
        return gFixed->plusSeconds(int64_t(std::floor(gElapsed)));
    }
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::fix(const LocalDateTime& start) {
    gFixed = start;
    gElapsed = 0;
}
void Clock::advance(float seconds) {
    // Zero, negative and NaN steps fail this test and leave the time as it is.
    if (seconds > 0) gElapsed += double(seconds);
}
void Clock::useSystemClock() { gFixed.reset(); }

double Clock::monotonicSeconds() {
    if (gFixed) return gElapsed;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
bool Clock::isFixed() { return gFixed.has_value(); }

}  // namespace platform
