#pragma once
// Sound files of the asset folder: effects are WAV, the streamed music and
// loops Ogg Vorbis (a tenth of the size). Both can be read whole as 16-bit
// PCM; the game keeps an Ogg file as it is and decodes it while it plays.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OggStream.hpp"
#include "platform/Wav.hpp"

namespace platform {

/// Decodes a whole Ogg Vorbis file held in memory; refused (with the reason)
/// when it is not one or is damaged.
WavResult parseOggVorbis(std::span<const uint8_t> bytes);

/// Reads and decodes a whole sound file by its extension: ".ogg" as Ogg
/// Vorbis, anything else as WAV. A missing file is reported like a damaged one.
WavResult readSoundFile(const std::filesystem::path& file);

/// An Ogg Vorbis file kept compressed for streaming, with its format and length.
struct StreamedSound {
    bool ok = false;
    OggStream::Info info;
    std::vector<uint8_t> bytes;
    std::string error;  ///< why the file was refused (empty when ok)
};

/// Reads an Ogg Vorbis file for streaming (checked, not decoded). A preloaded
/// file is handed over (waiting for it while it is read) and read again if
/// asked for a second time.
StreamedSound readStreamedSound(const std::filesystem::path& file);

/// Starts reading and checking the Ogg Vorbis files of `dir` on a worker
/// thread, so building the scene that loads them does not wait on the disk.
/// Once per process; nothing without thread support.
void preloadOggFiles(const std::filesystem::path& dir);

/// A clip's file in `dir`: "<clipName>.ogg" when there is one, else "<clipName>.wav".
std::filesystem::path soundFileIn(const std::filesystem::path& dir, std::string_view clipName);

}  // namespace platform
