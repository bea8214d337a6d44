#include "platform/AudioClip.hpp"

#include "platform/AudioBackend.hpp"
#include "platform/Log.hpp"
#include "platform/SoundFile.hpp"

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 1 : sampleRate),
      samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
    if (handle_ != 0) AudioBackend::releaseClipIfAlive(handle_);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file) {
    WavResult wav = readSoundFile(file);
    if (!wav.ok) {
        Log::error("sound file " + file.string() + " skipped: " + wav.error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file.stem().string(), wav.data.channels, wav.data.sampleRate,
                                            std::move(wav.data.samples));
    AudioBackend::current().prepareClip(*clip);
    return clip;
}

}  // namespace platform
