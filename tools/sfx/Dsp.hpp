// Small signal blocks: oscillators, a seeded noise source, an envelope and a
// state-variable filter. All plain arithmetic, so a render is reproducible.
#pragma once

#include <cstdint>

#include "Sound.hpp"

namespace sfx {

// Deterministic noise (xorshift32); the seed fixes the whole sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    double next();  // uniform in [-1, 1)

private:
    uint32_t state_;
};

// One sample of a periodic wave at phase (in cycles, [0, 1)); dt is the phase
// step per sample, used to smooth the edges of square and saw (less aliasing).
double waveSample(Wave wave, double phase, double dt, double duty);

// Envelope level at time t of a voice whose gate is open for `gate` seconds.
double envelopeLevel(const Envelope& env, double t, double gate);

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class SvFilter {
public:
    double process(FilterType type, double in, double cutoffHz, double q);

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace sfx
