#include "platform/sdl/OpenAlAudio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <vector>

#include "platform/AudioClip.hpp"
#include "platform/Log.hpp"

namespace platform::sdl {

namespace {

// Whole clips are uploaded as one buffer each: the longest music loop is a few
// megabytes, so streaming is not worth its complexity here.
class OpenAlAudio final : public AudioBackend {
public:
    OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ~OpenAlAudio() override {
        for (ALuint s : sources_)
            if (s) alDeleteSources(1, &s);
        for (ALuint b : buffers_)
            if (b) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "openal"; }

    int createVoice() override {
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedSources_) Log::error("audio: out of OpenAL sources; further sounds are silent");
            warnedSources_ = true;
            return 0;
        }
        // Sources sit at the listener; left/right volumes pan them (setGain).
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        sources_.push_back(s);
        handovers_.push_back({});
        return int(sources_.size());
    }

    void destroyVoice(int voice) override {
        if (ALuint s = source(voice)) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
            alDeleteSources(1, &s);
            sources_[size_t(voice - 1)] = 0;
        }
    }

    void start(int voice, const AudioClip& clip, int plays, const PlayInfo&) override {
        ALuint s = source(voice);
        ALuint b = buffer(clip);
        if (!s || !b) return;
        handover(voice) = {};
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        // A loop count is the same buffer queued back to back.
        queue_.assign(size_t(plays < 1 ? 1 : plays), b);
        alSourceQueueBuffers(s, ALsizei(queue_.size()), queue_.data());
        alSourcePlay(s);
    }

    void stop(int voice) override {
        if (ALuint s = source(voice)) {
            handover(voice) = {};
            alSourceStop(s);
        }
    }

    // The clip is queued behind the playing buffers; looping (which in OpenAL
    // covers the whole queue) waits until the earlier buffers are done.
    void enqueue(int voice, const AudioClip& clip, bool loop, const PlayInfo& info) override {
        ALuint s = source(voice);
        ALuint b = buffer(clip);
        if (!s || !b) return;
        ALint st = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st != AL_PLAYING && st != AL_PAUSED) {
            start(voice, clip, 1, info);
            alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            return;
        }
        alSourcei(s, AL_LOOPING, AL_FALSE);
        alSourceQueueBuffers(s, 1, &b);
        handover(voice) = {true, loop};
    }

    void service(int voice) override {
        ALuint s = source(voice);
        if (!s || !handover(voice).pending) return;
        ALint processed = 0, queued = 0, st = 0;
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
        alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st == AL_STOPPED) {
            handover(voice) = {};
            return;
        }
        if (processed < queued - 1) return;  // still before the queued clip
        // Drop the finished buffers so only the queued clip remains, then loop it.
        for (ALint i = 0; i < processed && i < queued - 1; ++i) {
            ALuint done = 0;
            alSourceUnqueueBuffers(s, 1, &done);
        }
        alSourcei(s, AL_LOOPING, handover(voice).loop ? AL_TRUE : AL_FALSE);
        handover(voice) = {};
    }
    void pause(int voice) override {
        if (ALuint s = source(voice)) alSourcePause(s);
    }
    void resume(int voice) override {
        ALuint s = source(voice);
        if (!s) return;
        ALint st = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st == AL_PAUSED) alSourcePlay(s);
    }

    void setGain(int voice, float left, float right) override {
        ALuint s = source(voice);
        if (!s) return;
        const float g = std::fmax(left, right);
        alSourcef(s, AL_GAIN, g);
        // Pan on the unit circle in front of the listener: equal volumes stay centred.
        const float pan = g > 0 ? (right - left) / (right + left) : 0.0f;
        const float a = pan * 1.5707964f;
        alSource3f(s, AL_POSITION, std::sin(a), 0, -std::cos(a));
    }

    void setPitch(int voice, float pitch) override {
        if (ALuint s = source(voice)) alSourcef(s, AL_PITCH, pitch);
    }
    void setLooping(int voice, bool loop) override {
        ALuint s = source(voice);
        if (!s) return;
        if (handover(voice).pending)
            handover(voice).loop = loop;  // applies to the queued clip
        else
            alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    VoiceState state(int voice) override {
        ALuint s = source(voice);
        if (!s) return VoiceState::Stopped;
        ALint st = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING) return VoiceState::Playing;
        if (st == AL_PAUSED) return VoiceState::Paused;
        return VoiceState::Stopped;
    }

    void prepareClip(const AudioClip& clip) override { buffer(clip); }

    void releaseClip(int handle) override {
        if (handle < 1 || size_t(handle) > buffers_.size()) return;
        ALuint& b = buffers_[size_t(handle - 1)];
        if (!b) return;
        // Detach it from any source still holding it before deleting.
        for (ALuint s : sources_) {
            if (!s) continue;
            ALint cur = 0;
            alGetSourcei(s, AL_BUFFER, &cur);
            if (ALuint(cur) == b) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &b);
        b = 0;
    }

private:
    struct Handover {
        bool pending = false;  ///< a queued clip has not started yet
        bool loop = false;     ///< loop it once it has
    };
    Handover& handover(int voice) { return handovers_[size_t(voice - 1)]; }

    ALuint source(int voice) const {
        return voice >= 1 && size_t(voice) <= sources_.size() ? sources_[size_t(voice - 1)] : 0;
    }

    ALuint buffer(const AudioClip& clip) {
        if (int h = clip.backendHandle(); h >= 1 && size_t(h) <= buffers_.size() && buffers_[size_t(h - 1)])
            return buffers_[size_t(h - 1)];
        ALuint b = 0;
        alGetError();
        alGenBuffers(1, &b);
        const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(b, format, clip.samples().data(), ALsizei(clip.samples().size() * sizeof(int16_t)),
                     clip.sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::error("audio: could not upload sound " + clip.name());
            if (b) alDeleteBuffers(1, &b);
            return 0;
        }
        buffers_.push_back(b);
        clip.setBackendHandle(int(buffers_.size()));
        return b;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> sources_;
    std::vector<Handover> handovers_;  ///< parallel to sources_
    std::vector<ALuint> buffers_;
    std::vector<ALuint> queue_;
    bool warnedSources_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudio>(device, context);
}

}  // namespace platform::sdl
