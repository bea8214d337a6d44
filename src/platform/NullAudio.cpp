/*
 * Simulates voices without sound. Nothing runs in the background: a voice's position is brought up
 * to date from the game clock when it is queried or changed, so those methods call advance()
 * first. Started and queued clips are also logged for inspection.
 */
#include "platform/NullAudio.hpp"

#include "platform/AudioClip.hpp"
#include "platform/Time.hpp"

namespace platform {

NullAudio::NullAudio() {
    voices_.reserve(256);
    plays_.reserve(kMaxRecords);  // recording a play never allocates after start-up
}

// Ids are slot index plus one. The pointer goes into the vector, so it must not be held across
// createVoice, which may reallocate.
NullAudio::Voice* NullAudio::find(int id) {
    if (id < 1 || size_t(id) > voices_.size() || !voices_[size_t(id - 1)].used) return nullptr;
    return &voices_[size_t(id - 1)];
}

void NullAudio::advance(Voice& v) {
    const double now = Time::time();
    if (v.state == VoiceState::Playing) {
        if (now > v.clock) v.position += (now - v.clock) * v.pitch;  // a test may reset the clock
        // Position runs across all repeats, so the end is length times plays. With a 2 s clip
        // played once and position 2.5, the queued clip begins at 0.5.
        if (!v.next.empty() && v.position >= v.length * v.plays) {
            // The queued clip takes over where the current one ends.
            v.position -= v.length * v.plays;
            v.clip = std::move(v.next);
            v.next.clear();
            v.length = v.nextLength;
            v.plays = 1;
            v.loop = v.nextLoop;
        }
        if (v.loop) {
            // A zero length would make the wrapping loop endless.
            if (v.length > 0)
                while (v.position >= v.length) v.position -= v.length;
        } else if (v.position >= v.length * v.plays) {
            v.state = VoiceState::Stopped;
            v.position = 0;
        }
    }
    // Stamped in every state, so time spent paused or stopped is never added later.
    v.clock = now;
}

int NullAudio::createVoice() {
    // Freed slots are reused lowest first, so a destroyed voice's id can come back for a new one.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {
            voices_[i] = Voice{};
            voices_[i].used = true;
            return int(i + 1);
        }
    voices_.push_back(Voice{});
    voices_.back().used = true;
    return int(voices_.size());
}

void NullAudio::destroyVoice(int id) {
    if (Voice* v = find(id)) *v = Voice{};
}

// Loop, gain and pitch are left as they were set; a queued clip is discarded.
void NullAudio::start(int id, const AudioClip& clip, int plays, const PlayInfo& info) {
    Voice* v = find(id);
    if (!v) return;
    v->clip = clip.name();
    v->length = double(clip.frames()) / clip.sampleRate();
    v->plays = plays < 1 ? 1 : plays;
    v->position = 0;
    v->clock = Time::time();
    v->state = VoiceState::Playing;
    v->next.clear();
    record(info, clip.name(), id);
}

void NullAudio::record(const PlayInfo& info, const std::string& clip, int voice) {
    // Dropping the older half at once keeps the list within its reserved capacity without shifting
    // it on each play.
    if (plays_.size() >= kMaxRecords) plays_.erase(plays_.begin(), plays_.begin() + kMaxRecords / 2);
    plays_.push_back({std::string(info.name), info.file, info.volume, info.rate, clip, voice});
}

void NullAudio::enqueue(int id, const AudioClip& clip, bool loop, const PlayInfo& info) {
    Voice* v = find(id);
    if (!v) return;
    advance(*v);
    // With nothing left to wait for, the clip starts now; loop is set beforehand because start()
    // doesn't touch it.
    if (v->state == VoiceState::Stopped) {
        v->loop = loop;
        start(id, clip, 1, info);
        return;
    }
    v->next = clip.name();
    v->nextLength = double(clip.frames()) / clip.sampleRate();
    v->nextLoop = loop;
    // A looping clip would wrap for ever, so looping is turned off to let it reach its end and
    // hand over. There is one queue place: a second call replaces the waiting clip.
    v->loop = false;
    record(info, clip.name(), id);
}

void NullAudio::stop(int id) {
    if (Voice* v = find(id)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
        v->next.clear();
    }
}

void NullAudio::pause(int id) {
    if (Voice* v = find(id)) {
        // Counts the time played so far, and may find that the clip has already ended, in which
        // case there is nothing to pause.
        advance(*v);
        if (v->state == VoiceState::Playing) v->state = VoiceState::Paused;
    }
}

void NullAudio::resume(int id) {
    if (Voice* v = find(id)) {
        // Moves the clock to now while still paused, so the pause isn't counted as playing time.
        advance(*v);
        if (v->state == VoiceState::Paused) v->state = VoiceState::Playing;
    }
}

void NullAudio::setGain(int id, float left, float right) {
    if (Voice* v = find(id)) {
        v->left = left;
        v->right = right;
    }
}

void NullAudio::setPitch(int id, float pitch) {
    if (Voice* v = find(id)) {
        advance(*v);  // the time so far ran at the old pitch
        v->pitch = pitch;
    }
}

void NullAudio::setLooping(int id, bool loop) {
    if (Voice* v = find(id)) {
        advance(*v);
        if (v->next.empty())
            v->loop = loop;
        else
            v->nextLoop = loop;  // applies to the queued clip
    }
}

VoiceState NullAudio::state(int id) {
    Voice* v = find(id);
    if (!v) return VoiceState::Stopped;
    advance(*v);
    return v->state;
}

const NullAudio::Voice* NullAudio::voice(int id) {
    Voice* v = find(id);
    if (v) advance(*v);
    return v;
}

int NullAudio::liveVoices() const {
    int n = 0;
    for (const auto& v : voices_) n += v.used ? 1 : 0;
    return n;
}

// Null when the current backend is of another type.
NullAudio* nullAudio() { return dynamic_cast<NullAudio*>(&AudioBackend::current()); }

}  // namespace platform
