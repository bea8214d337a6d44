/*
 * Plays short sounds on a fixed set of backend voices, created in the constructor and reused for
 * each play. Loading appends to a list of sounds, and play picks a stream, sets up its voice and
 * stamps it with a new stream id. The backend's voice state, not the stream's own fields, tells
 * whether a sound is still running.
 */
#include "platform/SoundPool.hpp"

#include <algorithm>

#include "platform/AudioBackend.hpp"
#include "platform/AudioClip.hpp"
#include "platform/Trace.hpp"

namespace platform {

SoundPool::SoundPool(int maxStreams) {
    streams_.resize(size_t(std::max(maxStreams, 0)));
    for (auto& s : streams_) s.voice = AudioBackend::current().createVoice();
}

SoundPool::~SoundPool() {
    AudioBackend* be = AudioBackend::ifAlive();
    if (!be) return;  // torn down at exit: its voices went with it
    for (auto& s : streams_)
        if (s.voice) be->destroyVoice(s.voice);
}

int SoundPool::load(const std::filesystem::path& file, std::string name, int fileIndex) {
    auto clip = AudioClip::load(file);  // logs a missing or damaged file
    if (!clip) return 0;
    if (name.empty()) name = clip->name();
    return add(std::move(clip), std::move(name), fileIndex);
}

// The id is the index plus one, which leaves 0 free for failure. Sounds are only appended, so an
// id stays valid as long as the pool.
int SoundPool::add(std::shared_ptr<const AudioClip> clip, std::string name, int fileIndex) {
    if (!clip) return 0;
    sounds_.push_back({std::move(clip), std::move(name), fileIndex});
    return int(sounds_.size());
}

std::shared_ptr<const AudioClip> SoundPool::clip(int soundId) const {
    if (soundId < 1 || size_t(soundId) > sounds_.size()) return nullptr;
    return sounds_[size_t(soundId - 1)].clip;
}

// A stream keeps its id after its sound ends, so the voice state has to be asked as well.
bool SoundPool::busy(const Stream& s) const {
    return s.streamId != 0 && s.voice != 0 && AudioBackend::current().state(s.voice) != VoiceState::Stopped;
}

int SoundPool::play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
    if (soundId < 1 || size_t(soundId) > sounds_.size()) return 0;
    const Sound& sound = sounds_[size_t(soundId - 1)];

    // A free stream, else the lowest priority, oldest first.
    Stream* target = nullptr;
    // A free stream ends the search at once. With all busy at priorities 2, 1, 1, started at 5, 7,
    // 6, the third is chosen; a new sound of priority 1 takes it over, one of priority 0 is
    // dropped.
    for (auto& s : streams_) {
        if (!s.voice) continue;
        if (!busy(s)) {
            target = &s;
            break;
        }
        if (!target || s.priority < target->priority ||
            (s.priority == target->priority && s.startedAt < target->startedAt))
            target = &s;
    }
    if (!target) return 0;
    if (busy(*target) && target->priority > priority) return 0;

    const float left = std::clamp(leftVolume, 0.0f, 1.0f);
    const float right = rightVolume < 0 ? left : std::clamp(rightVolume, 0.0f, 1.0f);
    const float r = std::clamp(rate, kMinRate, kMaxRate);
    auto& be = AudioBackend::current();
    be.stop(target->voice);
    be.setGain(target->voice, left, right);
    be.setPitch(target->voice, r);
    be.setLooping(target->voice, loop < 0);
    // The backend is given total passes, not repeats: loop 2 becomes 3. For an endless sound the
    // looping flag set above does the work and the count is 1.
    be.start(target->voice, *sound.clip, loop < 0 ? 1 : loop + 1, {sound.name, sound.file, left, r});
    target->streamId = nextStreamId_++;
    target->priority = priority;
    target->startedAt = ++playCounter_;
    if (Trace::enabled())
        Trace::event(
            "sound",
            {{"name", sound.name}, {"file", sound.file}, {"clip", sound.clip->name()}, {"volume", left}, {"rate", r}});
    return target->streamId;
}

// A takeover overwrites the stream's id, so an old id matches nothing and cannot stop the newer
// sound.
void SoundPool::stop(int streamId) {
    for (auto& s : streams_)
        if (s.streamId == streamId && streamId != 0) AudioBackend::current().stop(s.voice);
}

bool SoundPool::isPlaying(int streamId) const {
    for (const auto& s : streams_)
        if (s.streamId == streamId && streamId != 0) return busy(s);
    return false;
}

int SoundPool::busyStreams() const {
    return int(std::count_if(streams_.begin(), streams_.end(), [&](const Stream& s) { return busy(s); }));
}

}  // namespace platform
