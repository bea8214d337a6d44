/*
 * Measures sample levels and brings sounds to a target loudness, with 1.0 as full scale. normalize
 * relies on measure for the loud part, applies one gain to the whole sound and bends the peaks;
 * the PCM functions convert between this scale and 16 bits.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {
constexpr size_t kWindow = 441;  // 10 ms
constexpr double kLoudRangeDb = 12.0;
}  // namespace

// The floor of -200 avoids the logarithm of zero and marks silence, which normalize tests for.
double toDb(double amplitude) { return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0; }

double energyShareAbove(const std::vector<double>& samples, double hz, int sampleRate) {
    // High-pass biquad (Q = 1/sqrt 2), direct form I.
    const double w = 2.0 * M_PI * hz / double(sampleRate);
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double c = std::cos(w), a0 = 1.0 + alpha;
    const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0;
    // All coefficients are already divided by a0, so the loop needs no division.
    const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, all = 0, high = 0;
    for (double x : samples) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        all += x * x;
        high += y * y;
    }
    return all > 0 ? std::min(1.0, high / all) : 0.0;
}

Levels measure(const std::vector<double>& samples) {
    Levels out;
    if (samples.empty()) return out;
    double peak = 0.0, sum = 0.0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
        sum += s * s;
    }
    out.peakDb = toDb(peak);
    out.rmsDb = toDb(std::sqrt(sum / static_cast<double>(samples.size())));

    std::vector<double> windows;  // mean square per window
    for (size_t at = 0; at < samples.size(); at += kWindow) {
        const size_t end = std::min(samples.size(), at + kWindow);
        double ms = 0.0;
        for (size_t i = at; i < end; ++i) ms += samples[i] * samples[i];
        // The last window may be short; dividing by its own length keeps it comparable with the
        // others.
        windows.push_back(ms / static_cast<double>(end - at));
    }
    const double loudest = *std::max_element(windows.begin(), windows.end());
    // Windows hold squares, so the decibels are divided by 10, not 20: 12 dB down is about 0.063
    // of the loudest.
    const double floor = loudest * std::pow(10.0, -kLoudRangeDb / 10.0);
    double loudSum = 0.0;
    size_t loudCount = 0;
    // In silence the floor is 0 too, so the test for w > 0 keeps loudRmsDb at its default.
    for (double w : windows)
        if (w >= floor && w > 0.0) {
            loudSum += w;
            ++loudCount;
        }
    if (loudCount > 0) out.loudRmsDb = toDb(std::sqrt(loudSum / static_cast<double>(loudCount)));
    return out;
}

void normalize(std::vector<double>& samples, double targetDb) {
    const Levels before = measure(samples);
    if (before.loudRmsDb <= -199.0) return;  // silence stays silence
    // From -20 dB to a target of -14 dB the gain is about 2. Limiting comes afterwards and can
    // leave the result slightly under the target.
    const double gain = std::pow(10.0, (targetDb - before.loudRmsDb) / 20.0);
    const double knee = std::pow(10.0, -3.0 / 20.0);
    const double ceiling = std::pow(10.0, kPeakCeilingDb / 20.0) * 0.995;  // headroom for rounding
    const double range = ceiling - knee;
    for (double& s : samples) {
        const double x = s * gain;
        const double a = std::abs(x);
        // Up to the knee, about 0.708, samples pass unchanged. Above it tanh starts with slope 1,
        // so the curve joins smoothly, and levels off at the ceiling of about 0.887: an input of
        // 1.0 comes out near 0.874.
        if (a > knee)
            s = std::copysign(knee + range * std::tanh((a - knee) / range), x);
        else
            s = x;
    }
}

std::vector<int16_t> toPcm16(const std::vector<double>& samples) {
    std::vector<int16_t> out(samples.size());
    // Scaling and clamping both use 32767, so -32768 does not occur and fromPcm16 maps full scale
    // back to exactly 1.0.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(samples[i] * 32767.0), -32767L, 32767L));
    return out;
}

std::vector<double> fromPcm16(const std::vector<int16_t>& samples) {
    std::vector<double> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = samples[i] / 32767.0;
    return out;
}

}  // namespace sfx
