#pragma once
// Writes small WAV files for the audio tests: a sine of the given length, or
// hand-built byte layouts for damaged-file cases.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wavfixture {

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

struct Format {
    uint16_t code = 1;  // PCM
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlignDelta = 0;  // to build a mismatching header
};

/// fmt + data chunks with the given raw sample bytes (RIFF size made consistent).
inline std::vector<uint8_t> build(const Format& f, const std::vector<uint8_t>& sampleBytes,
                                  const std::vector<uint8_t>& extraChunkBeforeData = {}) {
    std::vector<uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, f.code);
    put16(b, f.channels);
    put32(b, f.rate);
    const uint16_t align = uint16_t(f.channels * f.bits / 8 + f.blockAlignDelta);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    b.insert(b.end(), extraChunkBeforeData.begin(), extraChunkBeforeData.end());
    putTag(b, "data");
    put32(b, uint32_t(sampleBytes.size()));
    b.insert(b.end(), sampleBytes.begin(), sampleBytes.end());
    if (sampleBytes.size() & 1) b.push_back(0);
    const uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + size_t(i)] = uint8_t(riff >> (8 * i));
    return b;
}

/// 16-bit samples as little-endian bytes.
inline std::vector<uint8_t> bytes16(const std::vector<int16_t>& s) {
    std::vector<uint8_t> b;
    for (int16_t v : s) put16(b, uint16_t(v));
    return b;
}

/// A mono 16-bit sine of `seconds` at `rate`, peak `amplitude` (0..1).
inline std::vector<int16_t> sine(float seconds, uint32_t rate = 8000, float amplitude = 0.5f, float hz = 440) {
    std::vector<int16_t> s(size_t(seconds * float(rate)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(std::lround(amplitude * 32767.0 * std::sin(6.283185307 * hz * double(i) / rate)));
    return s;
}

inline void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Writes a mono sine WAV of `seconds`.
inline void writeSine(const std::filesystem::path& p, float seconds, uint32_t rate = 8000) {
    Format f;
    f.rate = rate;
    writeFile(p, build(f, bytes16(sine(seconds, rate))));
}

/// A fresh, empty folder under the system temp folder (per process: ctest runs cases in parallel).
inline std::filesystem::path freshDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("ball-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

/// Files an Ogg reader must refuse, each with the words its error should hold;
/// `ogg` is a good Ogg file to cut from.
struct BadSoundFile {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};
inline std::vector<BadSoundFile> badOggFiles(const std::vector<uint8_t>& ogg) {
    return {
        {"a WAV file", build({}, {0, 0, 0, 0}), "not an Ogg file"},
        {"cut inside its first header", {ogg.begin(), ogg.begin() + 40}, "damaged or truncated"},
        {"empty", {}, "not an Ogg file"},
    };
}

}  // namespace wavfixture
