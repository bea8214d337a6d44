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
};

}  // namespace platform
