#pragma once
// The one process-wide uniform random stream, seedable so runs and tests repeat.
#include <cstdint>

namespace platform {

class Random {
public:
    static void seed(uint64_t s);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int range(int a, int b);
    /// Uniform float in [a, b], both bounds included.
    static float range(float a, float b);
    static uint64_t currentSeed();
    /// Maps 24 random bits k onto [0, 1] as k / (2^24 - 1), so both ends occur.
    static float unitFromBits(uint32_t k24) { return float(k24 & 0xFFFFFFu) / float((1u << 24) - 1); }
};

}  // namespace platform
