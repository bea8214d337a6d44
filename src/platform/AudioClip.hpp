#pragma once
// A sound held in memory as 16-bit PCM: what an AudioSource or the SoundPool
// plays. The audio backend uploads it on first use and keeps a handle here.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a WAV or Ogg Vorbis file (by its extension); nullptr (with one error log line naming the file and the
    /// reason) when it is missing or damaged. The clip is named after the file stem.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frames() const { return samples_.size() / size_t(channels_); }
    /// Length in seconds at normal speed.
    float length() const { return float(double(frames()) / sampleRate_); }

    /// Backend buffer handle (0 = not uploaded yet); managed by the backend.
    int backendHandle() const { return handle_; }
    void setBackendHandle(int h) const { handle_ = h; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<int16_t> samples_;
    mutable int handle_ = 0;
};

}  // namespace platform
