#pragma once
// A sound the AudioSources and the SoundPool play. Effects are held as 16-bit
// PCM until the audio backend has them (a device keeps its own copy, the null
// backend needs only the length); streamed clips (music, loops) keep their
// compressed file and are decoded while they play.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    /// A clip of decoded samples (interleaved).
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    /// A streamed clip: its Ogg Vorbis file, of `frames` frames, decoded in
    /// play by a decoder of `decoderBytes` working memory.
    AudioClip(std::string name, int channels, int sampleRate, size_t frames, std::vector<uint8_t> encoded,
              size_t decoderBytes);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a WAV file (decoded) or an Ogg Vorbis file (streamed), by its
    /// extension; nullptr (with one error log line naming the file and the
    /// reason) when it is missing or damaged. The clip is named after the file
    /// stem and handed to the backend, which may take its samples.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    /// The decoded samples; empty for a streamed clip and once the backend has them.
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frames() const { return frames_; }
    /// Length in seconds at normal speed.
    float length() const { return float(double(frames_) / sampleRate_); }

    bool streamed() const { return !encoded_.empty(); }
    std::span<const uint8_t> encoded() const { return encoded_; }
    size_t decoderBytes() const { return decoderBytes_; }

    /// Backend handle (0 = not known to the backend yet); managed by the backend.
    int backendHandle() const { return handle_; }
    void setBackendHandle(int h) const { handle_ = h; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    size_t frames_;
    std::vector<int16_t> samples_;
    std::vector<uint8_t> encoded_;
    size_t decoderBytes_ = 0;
    mutable int handle_ = 0;
};

}  // namespace platform
