#pragma once
// The shortest decimal that reads back as the same float, as a double that
// prints the same way: 1.05f becomes 1.05, not 1.0499999523. Used where floats
// are written to JSON for people and for comparisons across runs.
#include <charconv>

namespace platform {

inline double shortestDecimal(float f) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

}  // namespace platform
