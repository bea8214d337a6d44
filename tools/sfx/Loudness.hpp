// Level measurement and the loudness rule every file follows:
// the RMS of the loud part (the 10 ms windows within 12 dB of the loudest one)
// is brought to the sound's target level, and peaks are kept at or below -1 dBFS
// by a soft limiter above -3 dBFS.
#pragma once

#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr double kPeakCeilingDb = -1.0;

struct Levels {
    double peakDb = -200.0;
    double rmsDb = -200.0;      // whole file
    double loudRmsDb = -200.0;  // loud part, as above
};

double toDb(double amplitude);

// Share (0..1) of the sound's energy above `hz`, after a second-order
// Butterworth high-pass at that frequency: what a small phone speaker, which
// gives almost nothing below about 300 Hz, still plays of it. 0 for silence.
double energyShareAbove(const std::vector<double>& samples, double hz, int sampleRate);
Levels measure(const std::vector<double>& samples);

// Scales to `targetDb` loud-part RMS and limits the peaks. For a loop the limiter
// acts sample by sample, so it cannot break the seam.
void normalize(std::vector<double>& samples, double targetDb);

// 16-bit samples, rounded and clamped.
std::vector<int16_t> toPcm16(const std::vector<double>& samples);
std::vector<double> fromPcm16(const std::vector<int16_t>& samples);

}  // namespace sfx
