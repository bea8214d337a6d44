#pragma once
// A scene component that plays one clip at a time: music, loops, hums.
// Settings (volume, pitch, loop, mute) may be changed at any time and apply to
// the sound that is playing. The volume reads back exactly as it was set
// (clamped to [0, 1]), since callers glide it in small steps. Mute keeps the
// sound running silently. Frame step: finishes the handover to a clip queued
// with playAfterCurrent(); otherwise the device plays on its own.
#include <memory>
#include <string>

#include "platform/Component.hpp"

namespace platform {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// The clip's length in seconds at normal speed; 0 without a clip.
    float clipLength() const;

    void setVolume(float v);
    float volume() const { return volume_; }
    void setPitch(float p);
    float pitch() const { return pitch_; }
    void setLoop(bool on);
    bool loop() const { return loop_; }
    void setMute(bool on);
    bool mute() const { return mute_; }
    /// Kept for the game's calls; there is no listener volume to ignore.
    void setIgnoreListenerVolume(bool on) { ignoreListenerVolume_ = on; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }

    /// Plays the clip from its beginning (nothing without a clip).
    void play();
    /// Makes `clip` the source's clip and lets it follow the sound now playing
    /// with no gap (the loop setting then applies to it); starts it at once
    /// when nothing plays.
    void playAfterCurrent(std::shared_ptr<const AudioClip> clip);
    void stop();
    void pause();
    /// Resumes a paused sound.
    void unPause();
    bool isPlaying() const;
    bool isPaused() const;

    void update() override;

private:
    void applyGain();

    std::shared_ptr<const AudioClip> clip_;
    int voice_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerVolume_ = false;
    bool queued_ = false;  ///< a clip waits to follow the current one
};

}  // namespace platform
