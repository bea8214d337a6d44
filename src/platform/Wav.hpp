#pragma once
// Our own WAV reader: RIFF/WAVE with PCM samples, 8 or 16 bits, mono or
// stereo (plain or WAVE_FORMAT_EXTENSIBLE headers). Anything else, or a file
// whose chunks run past its end, is reported as damaged with the reason.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;         ///< as stored in the file (8 or 16)
    std::vector<int16_t> samples;  ///< interleaved, converted to 16-bit
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

struct WavResult {
    bool ok = false;
    WavData data;
    std::string error;  ///< why the file was refused (empty when ok)
};

/// Parses a whole WAV file held in memory.
WavResult parseWav(std::span<const uint8_t> bytes);
/// Reads and parses a file; a missing file is reported like a damaged one.
WavResult readWavFile(const std::filesystem::path& file);

}  // namespace platform
