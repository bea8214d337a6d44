#pragma once
// Sound files of the asset folder: effects are WAV, the streamed music and
// loops Ogg Vorbis (a tenth of the size). Both come out as 16-bit PCM.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/Wav.hpp"

namespace platform {

/// Decodes a whole Ogg Vorbis file held in memory; refused (with the reason)
/// when it is not one or is damaged.
WavResult parseOggVorbis(std::span<const uint8_t> bytes);

/// Reads a sound file by its extension: ".ogg" as Ogg Vorbis, anything else as
/// WAV. A missing file is reported like a damaged one. A preloaded file is
/// handed over (waiting for it while it is decoded) and decoded again if read
/// a second time.
WavResult readSoundFile(const std::filesystem::path& file);

/// Starts decoding the Ogg Vorbis files of `dir` on a worker thread (the music
/// takes tens of milliseconds), so building the scene that loads them does not
/// hold a frame. Once per process; nothing without thread support.
void preloadOggFiles(const std::filesystem::path& dir);

/// A clip's file in `dir`: "<clipName>.ogg" when there is one, else "<clipName>.wav".
std::filesystem::path soundFileIn(const std::filesystem::path& dir, std::string_view clipName);

}  // namespace platform
