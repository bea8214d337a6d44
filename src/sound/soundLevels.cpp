/*
 * Measures 16-bit samples for length and for peak and RMS level in dB relative to 32768, and lists
 * the effect clip names followed by the streamed ones.
 */
#include "sound/soundLevels.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "sound/soundFiles.hpp"

namespace soundFiles {

namespace {
float toDb(double ratio) {
    // Zero has no finite logarithm, so silence or an empty clip reads as minus infinity.
    return ratio > 0 ? float(20.0 * std::log10(ratio)) : -std::numeric_limits<float>::infinity();
}
}  // namespace

SoundLevels measure(const platform::WavData& wav) {
    SoundLevels l;
    l.lengthMs = wav.sampleRate > 0 ? float(1000.0 * double(wav.frames()) / wav.sampleRate) : 0;
    int peak = 0;
    double sumSquares = 0;
    for (int16_t s : wav.samples) {
        const int a = std::abs(int(s));
        if (a > peak) peak = a;
        sumSquares += double(s) * double(s);
    }
    const double n = double(wav.samples.size());
    // A peak of 16384 gives about -6 dB; a sample of -32768 gives 0 dB.
    l.peakDb = toDb(peak / 32768.0);
    l.rmsDb = toDb(n > 0 ? std::sqrt(sumSquares / n) / 32768.0 : 0);
    l.clips = peak >= 32767;
    return l;
}

std::vector<NamedFile> allNamedFiles() {
    std::vector<NamedFile> out;
    for (auto& n : allEffectClipNames()) out.push_back({n, false});
    for (const char* n : kStreamed) out.push_back({n, true});
    return out;
}

}  // namespace soundFiles
