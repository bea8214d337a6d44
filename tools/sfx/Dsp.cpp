/*
 * Computes oscillator, noise, envelope and filter values one sample at a time. The wave and
 * envelope functions keep nothing between calls, so the caller carries phase and time forward.
 * Noise and SvFilter do keep state, so their calls must follow sample order and separate signals
 * need separate objects.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

// A zero state would stay zero for good, which is why the constructor replaces a zero seed.
double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

namespace {
// Band-limited step correction around a discontinuity at phase 0.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
double wrap01(double x) { return x - std::floor(x); }
}  // namespace

double waveSample(Wave wave, double phase, double dt, double duty) {
    // Beyond half a cycle per sample, the correction zones before and after an edge would overlap.
    dt = std::min(dt, 0.5);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += polyBlep(phase, dt);
            // Shifts the falling edge at duty to phase 0, where polyBlep expects it: with duty
            // 0.25, phase 0.3 becomes 0.05.
            v -= polyBlep(wrap01(phase - duty + 1.0), dt);
            return v;
        }
        case Wave::Saw:
            return 2.0 * phase - 1.0 - polyBlep(phase, dt);
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Noise:
            return 0.0;  // noise is drawn by the renderer
    }
    return 0.0;
}

double envelopeLevel(const Envelope& env, double t, double gate) {
    // The strict comparisons skip an attack or decay of zero length, so neither is divided by.
    auto openLevel = [&](double u) {
        if (u < env.attack) return u / env.attack;
        u -= env.attack;
        if (u < env.decay) return 1.0 + (env.sustain - 1.0) * (u / env.decay);
        return env.sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return openLevel(t);
    // Release starts from the level actually reached: a gate of 0.05 s in a 0.1 s attack fades
    // from 0.5, without a jump.
    const double fromLevel = openLevel(gate);
    const double r = t - gate;
    if (r >= env.release) return 0.0;
    return fromLevel * (1.0 - r / env.release);
}

double SvFilter::process(FilterType type, double in, double cutoffHz, double q) {
    if (type == FilterType::None) return in;
    // Keeps the cutoff below half the sample rate, where the tangent grows without bound.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    const double k = 1.0 / std::max(q, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type) {
        case FilterType::Lowpass:
            return v2;
        case FilterType::Bandpass:
            return v1;
        case FilterType::Highpass:
            return in - k * v1 - v2;
        case FilterType::None:
            break;
    }
    return in;
}

}  // namespace sfx
