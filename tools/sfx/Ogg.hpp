// Ogg Vorbis for the streamed music and loops: the writer for the build (mono,
// 44.1 kHz, variable bit rate) and a reader for the tool's report and the
// tests. The stream's serial number is fixed, so a render gives the same file
// every time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sfx {

/// Vorbis quality of the build's files (-0.1 .. 1): loops and music stay clean
/// of audible artefacts at about a tenth of their WAV size.
inline constexpr float kOggQuality = 0.4f;

/// The Ogg Vorbis file bytes of mono 44.1 kHz samples; empty if the encoder refuses.
std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, float quality = kOggQuality);

/// Decodes an Ogg Vorbis file held in memory (its first channel); nullopt when it is not one.
std::optional<std::vector<int16_t>> decodeOgg(const std::vector<uint8_t>& bytes);

/// Reads the first channel of a rendered sound file: Ogg Vorbis for ".ogg",
/// else 16-bit PCM WAV; nullopt when it is neither.
std::optional<std::vector<int16_t>> readSoundFile(const std::string& path);

}  // namespace sfx
