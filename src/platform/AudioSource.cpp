/*
 * Plays one clip at a time through a single backend voice, held from construction to destruction.
 * Each setter stores its value and forwards it at once, so a sounding voice follows; play() sends
 * them all again before it starts the clip. playAfterCurrent() queues a clip instead, and update()
 * then services the voice.
 */
#include "platform/AudioSource.hpp"

#include <algorithm>

#include "platform/AudioBackend.hpp"
#include "platform/AudioClip.hpp"
#include "platform/GameObject.hpp"
#include "platform/Trace.hpp"

namespace platform {

AudioSource::AudioSource() : voice_(AudioBackend::current().createVoice()) {}

AudioSource::~AudioSource() {
    // At exit the backend may be gone first, and current() would then reach into a destroyed
    // holder. Voice 0 means none was obtained.
    if (AudioBackend* be = AudioBackend::ifAlive(); be && voice_) be->destroyVoice(voice_);
}

float AudioSource::clipLength() const { return clip_ ? clip_->length() : 0.0f; }

void AudioSource::applyGain() {
    // Mute zeroes only the gain sent out: a source at volume 0.4 sends 0 while muted and 0.4 again
    // afterwards.
    const float g = mute_ ? 0.0f : volume_;
    AudioBackend::current().setGain(voice_, g, g);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::setPitch(float p) {
    // Zero or negative pitch has no meaning on a device; keep a small positive rate.
    pitch_ = std::max(p, 0.01f);
    AudioBackend::current().setPitch(voice_, pitch_);
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    AudioBackend::current().setLooping(voice_, on);
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    applyGain();
}

void AudioSource::play() {
    if (!clip_ || !voice_) return;
    auto& be = AudioBackend::current();
    be.stop(voice_);
    // Settings go out before start(), so the first samples already have the right level and pitch.
    applyGain();
    be.setPitch(voice_, pitch_);
    be.setLooping(voice_, loop_);
    const std::string& who = gameObject().name();
    be.start(voice_, *clip_, 1, {who, 0, volume_, pitch_});
    if (Trace::enabled())
        Trace::event("sound",
                     {{"name", who}, {"file", 0}, {"clip", clip_->name()}, {"volume", volume_}, {"rate", pitch_}});
}

void AudioSource::playAfterCurrent(std::shared_ptr<const AudioClip> clip) {
    // Replaced before the check, so a null clip clears the source's clip and queues nothing,
    // leaving the current sound running.
    clip_ = std::move(clip);
    if (!clip_ || !voice_) return;
    auto& be = AudioBackend::current();
    const std::string& who = gameObject().name();
    be.enqueue(voice_, *clip_, loop_, {who, 0, volume_, pitch_});
    queued_ = true;
    if (Trace::enabled())
        Trace::event("sound",
                     {{"name", who}, {"file", 0}, {"clip", clip_->name()}, {"volume", volume_}, {"rate", pitch_}});
}

void AudioSource::update() {
    if (queued_) {
        AudioBackend::current().service(voice_);
        // Only a stopped voice clears the flag, so servicing continues past the handover, for as
        // long as a looping clip plays or a paused one waits.
        queued_ = AudioBackend::current().state(voice_) != VoiceState::Stopped;
    }
}

void AudioSource::stop() { AudioBackend::current().stop(voice_); }
void AudioSource::pause() { AudioBackend::current().pause(voice_); }
void AudioSource::unPause() { AudioBackend::current().resume(voice_); }
bool AudioSource::isPlaying() const { return AudioBackend::current().state(voice_) == VoiceState::Playing; }
bool AudioSource::isPaused() const { return AudioBackend::current().state(voice_) == VoiceState::Paused; }

}  // namespace platform
