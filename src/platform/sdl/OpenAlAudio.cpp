#include "platform/sdl/OpenAlAudio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/AudioClip.hpp"
#include "platform/ClipStream.hpp"
#include "platform/Log.hpp"

namespace platform::sdl {

namespace {

// Effects are uploaded whole, one buffer each. Streamed clips (music, loops)
// are decoded into a few buffers that take turns on the source's queue and
// are refilled from the frame step; four chunks hold about 0.75 s, which
// rides out a slow frame, and a source that ran dry is started again.
constexpr int kStreamBuffers = 4;
constexpr size_t kChunkFrames = 8192;
// Decoders made ahead: one per streamed clip loaded, up to this many; the
// game plays at most three streamed clips at once.
constexpr size_t kStreamsAhead = 4;
// Handles of streamed clips start here; below it they index the buffers.
constexpr int kStreamHandleBase = 1 << 20;

class OpenAlAudio final : public AudioBackend {
public:
    OpenAlAudio(ALCdevice* device, ALCcontext* context)
        : device_(device), context_(context), scratch_(kChunkFrames * 2) {}

    ~OpenAlAudio() override {
        for (ALuint s : sources_)
            if (s) alDeleteSources(1, &s);
        for (ALuint b : buffers_)
            if (b) alDeleteBuffers(1, &b);
        for (auto& st : streams_) alDeleteBuffers(kStreamBuffers, st->buffers.data());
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
        voices_.push_back({});
        return int(sources_.size());
    }

    void destroyVoice(int voice) override {
        if (ALuint s = source(voice)) {
            endStream(voice);
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
            alDeleteSources(1, &s);
            sources_[size_t(voice - 1)] = 0;
        }
    }

    void start(int voice, const AudioClip& clip, int plays, const PlayInfo&) override {
        ALuint s = source(voice);
        if (!s) return;
        endStream(voice);
        rec(voice).handover = {};
        if (clip.streamed()) {
            startStream(voice, clip, plays, 0);
            return;
        }
        ALuint b = buffer(clip);
        if (!b) return;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alSourcei(s, AL_LOOPING, rec(voice).loop ? AL_TRUE : AL_FALSE);
        // A loop count is the same buffer queued back to back.
        queue_.assign(size_t(plays < 1 ? 1 : plays), b);
        alSourceQueueBuffers(s, ALsizei(queue_.size()), queue_.data());
        alSourcePlay(s);
    }

    void stop(int voice) override {
        if (ALuint s = source(voice)) {
            endStream(voice);
            rec(voice).handover = {};
            alSourceStop(s);
        }
    }

    // The clip is queued behind the playing buffers; looping (which in OpenAL
    // covers the whole queue) waits until the earlier buffers are done. A
    // streamed clip follows a streamed one within the same chunk.
    void enqueue(int voice, const AudioClip& clip, bool loop, const PlayInfo& info) override {
        ALuint s = source(voice);
        if (!s) return;
        Voice& v = rec(voice);
        if (v.stream) {
            if (clip.streamed()) {
                stream(voice).feed.follow(clip, loop);
            } else {
                // Started when the stream has played out.
                v.after = buffer(clip);
                v.afterLoop = loop;
            }
            v.loop = loop;
            return;
        }
        ALint st = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st != AL_PLAYING && st != AL_PAUSED) {
            v.loop = loop;
            start(voice, clip, 1, info);
            return;
        }
        alSourcei(s, AL_LOOPING, AL_FALSE);
        v.loop = loop;
        if (clip.streamed()) {
            // Its chunks go behind the effect's buffer; the update skips that one.
            startStream(voice, clip, 1, s);
            return;
        }
        ALuint b = buffer(clip);
        if (!b) return;
        alSourceQueueBuffers(s, 1, &b);
        v.handover = {true, loop};
    }

    void service(int voice) override {
        ALuint s = source(voice);
        if (!s || !rec(voice).handover.pending) return;
        ALint processed = 0, queued = 0, st = 0;
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
        alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st == AL_STOPPED) {
            rec(voice).handover = {};
            return;
        }
        if (processed < queued - 1) return;  // still before the queued clip
        // Drop the finished buffers so only the queued clip remains, then loop it.
        for (ALint i = 0; i < processed && i < queued - 1; ++i) {
            ALuint done = 0;
            alSourceUnqueueBuffers(s, 1, &done);
        }
        alSourcei(s, AL_LOOPING, rec(voice).handover.loop ? AL_TRUE : AL_FALSE);
        rec(voice).handover = {};
    }

    void update() override {
        for (auto& st : streams_)
            if (st->voice) pump(*st);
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
        Voice& v = rec(voice);
        v.loop = loop;
        if (v.stream) {
            if (v.after)
                v.afterLoop = loop;
            else
                stream(voice).feed.setLoop(loop);  // a streaming source itself never loops its queue
        } else if (v.handover.pending) {
            v.handover.loop = loop;  // applies to the queued clip
        } else {
            alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
    }

    VoiceState state(int voice) override {
        ALuint s = source(voice);
        if (!s) return VoiceState::Stopped;
        ALint st = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING) return VoiceState::Playing;
        if (st == AL_PAUSED) return VoiceState::Paused;
        // A stream that ran dry is started again by the next update.
        return rec(voice).stream ? VoiceState::Playing : VoiceState::Stopped;
    }

    bool prepareClip(const AudioClip& clip) override {
        if (!clip.streamed()) return buffer(clip) != 0;
        if (clip.backendHandle() == 0) {
            streamClips_.push_back(&clip);
            clip.setBackendHandle(kStreamHandleBase + int(streamClips_.size()));
        }
        arenaBytes_ = std::max(arenaBytes_, clip.decoderBytes());
        const size_t live = size_t(
            std::count_if(streamClips_.begin(), streamClips_.end(), [](const AudioClip* c) { return c != nullptr; }));
        // Idle decoders too small for this clip are made again; a busy one is
        // made again when a stream next starts on it (startStream).
        for (auto& st : streams_)
            if (!st->voice && st->feed.arenaBytes() < arenaBytes_) {
                alDeleteBuffers(kStreamBuffers, st->buffers.data());
                st = makeStream(clip.channels());
            }
        while (streams_.size() < std::min(live, kStreamsAhead)) streams_.push_back(makeStream(clip.channels()));
        return true;
    }

    void releaseClip(int handle) override {
        if (handle > kStreamHandleBase) {
            const size_t i = size_t(handle - kStreamHandleBase - 1);
            if (i >= streamClips_.size() || !streamClips_[i]) return;
            const AudioClip* clip = streamClips_[i];
            for (auto& st : streams_)
                if (st->voice && (st->feed.clip() == clip || st->feed.next() == clip)) {
                    const int voice = st->voice;
                    endStream(voice);
                    if (ALuint s = source(voice)) alSourceStop(s);
                }
            streamClips_[i] = nullptr;
            return;
        }
        if (handle < 1 || size_t(handle) > buffers_.size()) return;
        ALuint& b = buffers_[size_t(handle - 1)];
        if (!b) return;
        // Detach it from any source still holding it before deleting.
        for (size_t i = 0; i < sources_.size(); ++i) {
            const ALuint s = sources_[i];
            if (!s) continue;
            if (voices_[i].after == b) voices_[i].after = 0;
            ALint cur = 0;
            alGetSourcei(s, AL_BUFFER, &cur);
            if (ALuint(cur) == b) {
                endStream(int(i + 1));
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
    struct Voice {
        Handover handover;
        bool loop = false;  ///< the voice's loop setting
        int stream = 0;     ///< index + 1 of the stream feeding it; 0 = none
        ALuint after = 0;   ///< an effect's buffer to play when the stream has played out
        bool afterLoop = false;
    };
    struct Stream {
        explicit Stream(size_t arenaBytes) : feed(arenaBytes) {}
        ClipStream feed;
        std::array<ALuint, kStreamBuffers> buffers{};
        int voice = 0;    ///< the voice it feeds; 0 = free
        int inQueue = 0;  ///< its buffers now on the source's queue
    };

    Voice& rec(int voice) { return voices_[size_t(voice - 1)]; }
    Stream& stream(int voice) { return *streams_[size_t(rec(voice).stream - 1)]; }

    ALuint source(int voice) const {
        return voice >= 1 && size_t(voice) <= sources_.size() ? sources_[size_t(voice - 1)] : 0;
    }

    /// A decoder and its buffers, made at load: the buffers get their storage
    /// for a full chunk of `channels` now, so the first play does not allocate it.
    std::unique_ptr<Stream> makeStream(int channels) {
        auto st = std::make_unique<Stream>(arenaBytes_);
        alGenBuffers(kStreamBuffers, st->buffers.data());
        const size_t ch = channels == 2 ? 2 : 1;
        std::fill(scratch_.begin(), scratch_.end(), int16_t(0));
        for (ALuint b : st->buffers)
            alBufferData(b, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                         ALsizei(kChunkFrames * ch * sizeof(int16_t)), 44100);
        return st;
    }

    /// Starts streaming `clip` on the voice, behind `behind` (a source whose
    /// queue holds an effect still playing) or alone on a stopped source.
    void startStream(int voice, const AudioClip& clip, int plays, ALuint behind) {
        ALuint s = source(voice);
        Stream* st = nullptr;
        std::unique_ptr<Stream>* tooSmall = nullptr;
        for (auto& c : streams_)
            if (!c->voice) {
                if (c->feed.arenaBytes() >= clip.decoderBytes())
                    st = c.get();
                else
                    tooSmall = &c;
            }
        if (!st) {
            // A free decoder too small for this clip is made again in its place;
            // with none free, more streams play at once than were made at load.
            arenaBytes_ = std::max(arenaBytes_, clip.decoderBytes());
            if (tooSmall) {
                alDeleteBuffers(kStreamBuffers, (*tooSmall)->buffers.data());
                *tooSmall = makeStream(clip.channels());
                st = tooSmall->get();
            } else {
                streams_.push_back(makeStream(clip.channels()));
                st = streams_.back().get();
            }
        }
        if (!st->feed.start(clip, plays, rec(voice).loop)) {
            Log::error("audio: could not decode sound " + clip.name());
            return;
        }
        st->voice = voice;
        rec(voice).stream =
            int(std::find_if(streams_.begin(), streams_.end(), [st](const auto& p) { return p.get() == st; }) -
                streams_.begin()) +
            1;
        if (!behind) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        alSourcei(s, AL_LOOPING, AL_FALSE);
        for (ALuint b : st->buffers)
            if (fillAndQueue(*st, s, b) == 0) break;
        if (!behind) alSourcePlay(s);
    }

    /// Decodes the next chunk into `b` and queues it; the frames queued.
    size_t fillAndQueue(Stream& st, ALuint s, ALuint b) {
        if (st.feed.ended()) return 0;
        const size_t ch = size_t(st.feed.clip()->channels());
        const size_t n = st.feed.fill(std::span(scratch_.data(), kChunkFrames * ch));
        if (n == 0) return 0;
        const ALenum format = ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(b, format, scratch_.data(), ALsizei(n * ch * sizeof(int16_t)), st.feed.clip()->sampleRate());
        alSourceQueueBuffers(s, 1, &b);
        ++st.inQueue;
        return n;
    }

    /// Refills the chunks the source has played; ends the stream once it has
    /// played out, and starts a source that ran dry again.
    void pump(Stream& st) {
        const int voice = st.voice;
        ALuint s = source(voice);
        ALint processed = 0;
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(s, 1, &b);
            if (std::find(st.buffers.begin(), st.buffers.end(), b) == st.buffers.end()) continue;  // an effect's
            --st.inQueue;
            fillAndQueue(st, s, b);
        }
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (st.inQueue > 0) {
            if (state == AL_STOPPED) alSourcePlay(s);
            return;
        }
        if (!st.feed.ended()) return;
        // Played out: what was queued to follow starts now.
        Voice& v = rec(voice);
        const AudioClip* next = st.feed.next();
        const bool nextLoop = st.feed.nextLoop();
        const ALuint after = v.after;
        const bool afterLoop = v.afterLoop;
        endStream(voice);
        if (next) {
            v.loop = nextLoop;
            startStream(voice, *next, 1, 0);
        } else if (after) {
            v.loop = afterLoop;
            alSourcei(s, AL_LOOPING, afterLoop ? AL_TRUE : AL_FALSE);
            alSourceQueueBuffers(s, 1, &after);
            alSourcePlay(s);
        }
    }

    /// Frees the voice's stream and empties the source's queue.
    void endStream(int voice) {
        Voice& v = rec(voice);
        if (!v.stream) return;
        Stream& st = stream(voice);
        if (ALuint s = source(voice)) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        st.feed.stop();
        st.voice = 0;
        st.inQueue = 0;
        v.stream = 0;
        v.after = 0;
    }

    ALuint buffer(const AudioClip& clip) {
        if (int h = clip.backendHandle(); h >= 1 && size_t(h) <= buffers_.size() && buffers_[size_t(h - 1)])
            return buffers_[size_t(h - 1)];
        if (clip.streamed() || clip.samples().empty()) return 0;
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
    std::vector<Voice> voices_;  ///< parallel to sources_
    std::vector<ALuint> buffers_;
    std::vector<ALuint> queue_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::vector<const AudioClip*> streamClips_;  ///< by handle; nullptr once released
    std::vector<int16_t> scratch_;               ///< one chunk, shared: streams are refilled one after another
    size_t arenaBytes_ = 0;
    bool warnedSources_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // The game uses no effect sends; without them every one of the mixer's
    // voices is smaller (ALC_MAX_AUXILIARY_SENDS of the EFX extension).
    constexpr ALCint kMaxAuxiliarySends = 0x20003;
    const ALCint noSends[] = {kMaxAuxiliarySends, 0, 0};
    ALCcontext* context = nullptr;
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) context = alcCreateContext(device, noSends);
    if (!context) context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudio>(device, context);
}

}  // namespace platform::sdl
