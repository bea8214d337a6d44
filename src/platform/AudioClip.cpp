/*
 * Turns a sound file into a playable clip and hands the backend's handle back when the clip is
 * destroyed. load() chooses by extension: .ogg keeps its compressed bytes for decoding during
 * play, while other files are decoded in full here. Both paths then prepare the clip on whichever
 * backend is current, so a device backend has to be installed before the first load.
 */
#include "platform/AudioClip.hpp"

#include "platform/AudioBackend.hpp"
#include "platform/Log.hpp"
#include "platform/SoundFile.hpp"

namespace platform {

// Channels and rate are at least 1 because frames_ and length() divide by them. With 2 channels,
// 88200 samples make 44100 frames. frames_ must stay declared before samples_, as it reads the
// size before the move.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 1 : sampleRate),
      frames_(samples.size() / size_t(channels_)),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, size_t frames, std::vector<uint8_t> encoded,
                     size_t decoderBytes)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 1 : sampleRate),
      frames_(frames),
      encoded_(std::move(encoded)),
      decoderBytes_(decoderBytes) {}

AudioClip::~AudioClip() {
    if (handle_ != 0) AudioBackend::releaseClipIfAlive(handle_);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
    std::shared_ptr<AudioClip> clip;
    if (file.extension() == ".ogg") {
        StreamedSound s = readStreamedSound(file);
        if (!s.ok) {
            Log::error("sound file " + file.string() + " skipped: " + s.error);
            return nullptr;
        }
        clip = std::make_shared<AudioClip>(file.stem().string(), s.info.channels, s.info.sampleRate, s.info.frames,
                                           std::move(s.bytes), s.info.arenaBytes);
        // The result is ignored because a streamed clip has no decoded samples to drop.
        AudioBackend::current().prepareClip(*clip);
        return clip;
    }
    WavResult wav = readSoundFile(file);
    if (!wav.ok) {
        Log::error("sound file " + file.string() + " skipped: " + wav.error);
        return nullptr;
    }
    clip = std::make_shared<AudioClip>(file.stem().string(), wav.data.channels, wav.data.sampleRate,
                                       std::move(wav.data.samples));
    // Once the backend holds what it plays from, the decoded copy is waste.
    if (AudioBackend::current().prepareClip(*clip)) std::vector<int16_t>().swap(clip->samples_);
    return clip;
}

}  // namespace platform
