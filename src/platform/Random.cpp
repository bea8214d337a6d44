#include "platform/Random.hpp"

namespace platform {
namespace {
// xoshiro128** style generator on 64-bit splitmix state: small, fast and the same
// sequence on every platform (std:: distributions are not portable).
uint64_t gState = 0x9E3779B97F4A7C15ull;
uint64_t gSeed = 0;

uint64_t next() {
    uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t s) {
    gSeed = s;
    gState = s * 0x2545F4914F6CDD1Dull + 0x9E3779B97F4A7C15ull;
}
uint64_t Random::currentSeed() { return gSeed; }

int Random::range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noting.
    uint64_t r = (next() >> 32) * span >> 32;
    return int(int64_t(a) + int64_t(r));
}

float Random::range(float a, float b) {
    // 24 random bits over 2^24 steps, with 1 reachable: [0, 1] inclusive.
    float u = unitFromBits(uint32_t(next() >> 40));
    return a + (b - a) * u;
}

}  // namespace platform
