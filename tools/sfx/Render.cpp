/*
 * Mixes a sound's voices into one buffer of doubles. renderRaw takes the voices one at a time:
 * renderVoice fills a scratch buffer with oscillator or noise, filter, then gain, and the result
 * is added at the voice's start. In a loop the sample index wraps round; in a one-shot anything
 * past the end is dropped. A voice covering the whole loop is rendered as continuous, which skips
 * its envelope and tunes its cycles to the loop. The sound's level is not applied here.
 */
#include "Render.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Dsp.hpp"

namespace sfx {
namespace {

constexpr double kSr = static_cast<double>(kSampleRate);

// Rounds a modulation rate to whole cycles per loop so the modulation repeats exactly.
double wholeCycles(double rate, double loopSeconds) {
    // A rate of 0 means no modulation, and the minimum of one cycle below would switch it on.
    // Example: 5.3 Hz over 2 s is 10.6 cycles, rounded to 11, so the rate becomes 5.5 Hz.
    if (rate <= 0.0) return rate;
    return std::max(1.0, std::round(rate * loopSeconds)) / loopSeconds;
}

bool spansLoop(const Sound& sound, const Voice& v) {
    return sound.loop && v.start <= 0.0 && v.length >= sound.length - 1e-9;
}

// Renders one voice into `out` (already sized to its sample count).
void renderVoice(const Voice& voice, bool continuous, double loopSeconds, std::vector<double>& out) {
    const size_t n = out.size();
    Voice v = voice;
    if (continuous) {
        v.vibrato.rate = wholeCycles(v.vibrato.rate, loopSeconds);
        v.tremolo.rate = wholeCycles(v.tremolo.rate, loopSeconds);
    }
    // Sweeps are read at t / gate, so the gate must not be zero. During the release the quotient
    // passes 1 and Sweep::at holds the last value.
    const double gate = std::max(v.length, 1e-6);

    // Phase steps per sample (frequency sweep and vibrato).
    std::vector<double> step(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSr;
        double f = v.freq.at(t / gate);
        if (v.vibrato.depth != 0.0 && v.vibrato.rate > 0.0)
            f *= std::pow(2.0, v.vibrato.depth * std::sin(2.0 * std::numbers::pi * v.vibrato.rate * t) / 12.0);
        step[i] = std::max(0.0, f) / kSr;
    }
    // Example: 440.3 Hz over a 2 s loop sums to 880.6 cycles, so the steps are stretched to give
    // 881 and the phase is back at its start. Noise is left out because its phase only times the
    // random draws.
    if (continuous && v.wave != Wave::Noise) {
        // Scale the steps so the loop holds a whole number of cycles.
        double total = 0.0;
        for (double s : step) total += s;
        if (total > 0.0) {
            const double scale = std::max(1.0, std::round(total)) / total;
            for (double& s : step) s *= scale;
        }
    }

    Noise noise(v.seed);
    double phase = 0.0, held = noise.next();
    for (size_t i = 0; i < n; ++i) {
        if (v.wave == Wave::Noise) {
            // Without a rate each sample is a new random value. Otherwise the value is held until
            // the phase passes 1: at 4410 Hz the step is 0.1, so it changes about every ten
            // samples.
            if (step[i] <= 0.0) {
                out[i] = noise.next();
            } else {
                phase += step[i];
                if (phase >= 1.0) {
                    phase -= std::floor(phase);
                    held = noise.next();
                }
                out[i] = held;
            }
        } else {
            out[i] = waveSample(v.wave, phase, step[i], v.duty);
            phase += step[i];
            phase -= std::floor(phase);
        }
    }

    if (v.filter.type != FilterType::None) {
        SvFilter filter;
        auto cutoffAt = [&](size_t i) { return v.filter.cutoff.at(static_cast<double>(i) / kSr / gate); };
        if (continuous)  // one pass to settle the state, so the output is continuous round the loop
            for (size_t i = 0; i < n; ++i) filter.process(v.filter.type, out[i], cutoffAt(i), v.filter.q);
        for (size_t i = 0; i < n; ++i) out[i] = filter.process(v.filter.type, out[i], cutoffAt(i), v.filter.q);
    }

    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSr;
        // An attack or release would cut a dip into the seam of a continuous voice, so only its
        // gain applies.
        double amp = v.gain * (continuous ? 1.0 : envelopeLevel(v.env, t, v.length));
        // The factor starts at 1 and dips to 1 - depth: a depth of 0.4 swings between 1 and 0.6.
        if (v.tremolo.depth > 0.0 && v.tremolo.rate > 0.0)
            amp *= 1.0 - v.tremolo.depth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * v.tremolo.rate * t));
        out[i] *= amp;
    }
}

}  // namespace

// At least one sample, so the modulo in renderRaw never divides by zero.
int sampleCount(const Sound& sound) { return std::max(1, static_cast<int>(std::lround(sound.length * kSr))); }

std::vector<double> renderRaw(const Sound& sound) {
    const size_t total = static_cast<size_t>(sampleCount(sound));
    std::vector<double> mix(total, 0.0);
    std::vector<double> buffer;
    for (const Voice& v : sound.voices) {
        const bool continuous = spansLoop(sound, v);
        const size_t n = continuous ? total : static_cast<size_t>(std::lround(v.totalLength() * kSr));
        const long first = std::lround(v.start * kSr);
        buffer.assign(n, 0.0);
        renderVoice(v, continuous, sound.length, buffer);
        for (size_t i = 0; i < n; ++i) {
            const long at = first + static_cast<long>(i);
            if (sound.loop) {
                // In a loop of 1000 samples, sample 1003 lands on index 3, and a tail longer than
                // the loop wraps more than once.
                mix[static_cast<size_t>(at % static_cast<long>(total))] += buffer[i];
            } else if (at < static_cast<long>(total)) {
                mix[static_cast<size_t>(at)] += buffer[i];
            }
        }
    }
    if (!sound.loop) {
        // A fade longer than the sound is cut to its length. A fade of zero samples skips its
        // loop, so there is no division by zero.
        const auto fadeIn = std::min(total, static_cast<size_t>(sound.fadeIn * kSr));
        const auto fadeOut = std::min(total, static_cast<size_t>(sound.fadeOut * kSr));
        for (size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
        for (size_t i = 0; i < fadeOut; ++i)
            mix[total - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    }
    return mix;
}

}  // namespace sfx
