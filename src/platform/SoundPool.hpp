#pragma once
// A pool of short sounds played fire-and-forget, the way a phone's low-latency
// sound pool works: a fixed number of streams made up front, files loaded once
// into ids, and plays that take a free stream. When every stream is busy the
// new sound takes over the stream of the lowest priority, the oldest among
// equals, provided that priority is not above its own; otherwise it is dropped.
// Nothing is allocated per play.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

class SoundPool {
public:
    static constexpr float kMaxRate = 3.0f;
    static constexpr float kMinRate = 0.5f;

    explicit SoundPool(int maxStreams);
    ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    /// Loads a WAV file and returns its sound id (> 0), or 0 when the file is
    /// missing or damaged (logged once, here). name / file label the plays in the
    /// trace and the null backend's record (default: the file stem, 0).
    int load(const std::filesystem::path& file, std::string name = {}, int fileIndex = 0);
    /// Adds a clip already in memory (tests, tools).
    int add(std::shared_ptr<const AudioClip> clip, std::string name, int fileIndex = 0);

    /// Plays a loaded sound. Volumes are clamped to [0, 1]; rightVolume < 0 means
    /// the same as left. loop: 0 once, n more times, −1 until stopped. rate is
    /// clamped to [0.5, 3]. Returns the stream id (> 0), or 0 when nothing plays
    /// (unknown id, or every stream busy with higher priorities).
    int play(int soundId, float leftVolume, float rightVolume = -1, int priority = 1, int loop = 0, float rate = 1);
    void stop(int streamId);
    bool isPlaying(int streamId) const;
    int busyStreams() const;
    int maxStreams() const { return int(streams_.size()); }
    /// The clip behind a sound id, or nullptr.
    std::shared_ptr<const AudioClip> clip(int soundId) const;
    size_t soundCount() const { return sounds_.size(); }

private:
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        std::string name;
        int file;
    };
    struct Stream {
        int voice = 0;
        int streamId = 0;  ///< id of the play it holds; 0 = never used
        int priority = 0;
        uint64_t startedAt = 0;
    };
    bool busy(const Stream& s) const;

    std::vector<Sound> sounds_;
    std::vector<Stream> streams_;
    int nextStreamId_ = 1;
    uint64_t playCounter_ = 0;
};

}  // namespace platform
