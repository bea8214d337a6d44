#pragma once
// The samples of a streamed clip handed out chunk by chunk, the way a device's
// buffer queue takes them: a looping clip runs on from its last sample into
// its first within one chunk, a clip played n times runs back to back, and a
// clip queued to follow begins right after the current one's last sample.
// Decoding goes into the caller's memory; nothing is allocated after set-up.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/OggStream.hpp"

namespace platform {

class AudioClip;

class ClipStream {
public:
    explicit ClipStream(size_t arenaBytes) : decoder_(arenaBytes) {}

    /// Starts `clip` (a streamed one) from its beginning; false when it cannot
    /// be decoded. plays: runs back to back (1 = once), unless `loop`.
    bool start(const AudioClip& clip, int plays, bool loop);
    /// Lets `clip` follow the current one; from then on `loop` applies to it
    /// (the current clip is not looped meanwhile). Also after the current clip
    /// has been handed out whole, as long as the stream was not stopped. A clip
    /// of another format cannot share the device's queue: it waits in next()
    /// for a new start.
    void follow(const AudioClip& clip, bool loop);
    /// Changes the loop setting of the clip now heard, or of the queued one.
    void setLoop(bool loop);
    void stop();

    /// Fills `out` (interleaved, a whole number of frames) and returns the
    /// frames written; fewer than asked only when the sound has ended.
    size_t fill(std::span<int16_t> out);

    /// True once every sample has been handed out.
    bool ended() const { return ended_; }
    const AudioClip* clip() const { return clip_; }
    /// The queued clip not yet begun, or nullptr.
    const AudioClip* next() const { return next_; }
    bool nextLoop() const { return nextLoop_; }
    bool loop() const { return loop_; }
    size_t arenaBytes() const { return decoder_.arenaBytes(); }

private:
    bool openNext();

    OggStream decoder_;
    const AudioClip* clip_ = nullptr;
    const AudioClip* next_ = nullptr;
    int playsLeft_ = 1;
    bool loop_ = false;
    bool nextLoop_ = false;
    bool ended_ = true;
};

}  // namespace platform
