// 16-bit PCM mono WAV files at 44.1 kHz: the writer for the build, and a reader
// for the tool's report and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sfx {

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples);

// Writes through a temporary file, so a failed render never leaves a half file.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Reads the first channel of a 16-bit PCM WAV; nullopt when it is not one.
std::optional<std::vector<int16_t>> readWav(const std::string& path);

}  // namespace sfx
