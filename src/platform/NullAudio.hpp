#pragma once
// The headless audio backend: no device, but every voice keeps its state
// (clip, gains, pitch, loop, playing / paused) and its play position advances
// with game time (Time::time() × pitch), so one-shot sounds end when they
// would on a device. Every start is recorded for tests and tools.
#include <string>
#include <vector>

#include "platform/AudioBackend.hpp"

namespace platform {

class NullAudio final : public AudioBackend {
public:
    struct Play {
        std::string name;
        int file;
        float volume;
        float rate;
        std::string clip;  ///< clip name (file stem)
        int voice;
    };
    struct Voice {
        bool used = false;
        VoiceState state = VoiceState::Stopped;
        float left = 1, right = 1, pitch = 1;
        bool loop = false;
        std::string clip;
        double length = 0;    ///< seconds of one run of the clip
        int plays = 1;        ///< runs back to back
        double position = 0;  ///< seconds into the clip sequence
        double clock = 0;     ///< game time of the last advance
        std::string next;     ///< clip queued to follow (empty: none)
        double nextLength = 0;
        bool nextLoop = false;
    };

    NullAudio();
    const char* name() const override { return "null"; }

    int createVoice() override;
    void destroyVoice(int voice) override;
    void start(int voice, const AudioClip& clip, int plays, const PlayInfo& info) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setGain(int voice, float left, float right) override;
    void setPitch(int voice, float pitch) override;
    void setLooping(int voice, bool loop) override;
    VoiceState state(int voice) override;
    void enqueue(int voice, const AudioClip& clip, bool loop, const PlayInfo& info) override;
    /// Only a clip's length is needed here.
    bool prepareClip(const AudioClip&) override { return true; }
    void releaseClip(int) override {}

    /// Every start since the last clear, oldest first (the oldest half is
    /// dropped once kMaxRecords is reached, so long headless runs stay bounded).
    const std::vector<Play>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    /// The voice's state after advancing it to the current game time; nullptr for an unknown id.
    const Voice* voice(int id);
    int liveVoices() const;

    static constexpr size_t kMaxRecords = 4096;

private:
    Voice* find(int id);
    void advance(Voice& v);
    void record(const PlayInfo& info, const std::string& clip, int voice);

    std::vector<Voice> voices_;
    std::vector<Play> plays_;
};

/// The current backend when it is the null one (tests), else nullptr.
NullAudio* nullAudio();

}  // namespace platform
