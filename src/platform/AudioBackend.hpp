#pragma once
// The seam between the engine's sounds (AudioSource, SoundPool) and a device.
// A voice is one playing slot (an OpenAL source, or a record in the null
// backend). The process has one backend: the null one until a device backend
// is installed at start-up, before any scene is built.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioClip;

enum class VoiceState { Stopped, Playing, Paused };

/// What a play was, for the null backend's record and the trace.
struct PlayInfo {
    std::string_view name;  ///< effect or source name
    int file = 0;           ///< file index within the effect (0 for sources)
    float volume = 1;       ///< left volume as handed to the voice
    float rate = 1;         ///< playback rate / pitch
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    /// A new voice id (> 0), or 0 when the device has none left.
    virtual int createVoice() = 0;
    virtual void destroyVoice(int voice) = 0;

    /// Starts `clip` from its beginning. plays: how many times the clip runs
    /// back to back (1 = once); looping voices repeat until stopped.
    virtual void start(int voice, const AudioClip& clip, int plays, const PlayInfo& info) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    /// Gains in [0, 1] as the listener hears them (mute is applied by the caller).
    virtual void setGain(int voice, float left, float right) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    virtual void setLooping(int voice, bool loop) = 0;
    virtual VoiceState state(int voice) = 0;

    /// Queues `clip` to follow the sound playing on the voice with no gap; from
    /// then on the voice loops it when `loop` is set (the current sound is not
    /// looped meanwhile). A stopped voice starts the clip at once.
    virtual void enqueue(int voice, const AudioClip& clip, bool loop, const PlayInfo& info) = 0;
    /// Called every frame for voices with a queued clip, to finish the handover.
    virtual void service(int voice) {}
    /// Called once every frame step: refills the buffers of streamed clips.
    virtual void update() {}

    /// Readies a clip when it is loaded, so no play in mid-game waits: uploads
    /// its samples to the device, or sets up a decoder for a streamed one.
    /// True when the backend no longer needs the clip's decoded samples.
    virtual bool prepareClip(const AudioClip& clip) = 0;
    /// Frees a clip's device buffer (the clip is going away).
    virtual void releaseClip(int handle) = 0;

    /// The process's backend (a NullAudio until install()).
    static AudioBackend& current();
    /// Replaces the backend; only at start-up, before any voice exists.
    static void install(std::unique_ptr<AudioBackend> backend);
    /// The backend, or nullptr once it has been torn down at exit (for destructors).
    static AudioBackend* ifAlive();
    /// Releases a clip handle if a backend still exists (clips may outlive it at exit).
    static void releaseClipIfAlive(int handle);
};

}  // namespace platform
