#include "platform/ClipStream.hpp"

#include "platform/AudioClip.hpp"

namespace platform {

bool ClipStream::start(const AudioClip& clip, int plays, bool loop) {
    stop();
    if (!clip.streamed() || !decoder_.open(clip.encoded())) return false;
    clip_ = &clip;
    playsLeft_ = plays < 1 ? 1 : plays;
    loop_ = loop;
    ended_ = false;
    return true;
}

void ClipStream::follow(const AudioClip& clip, bool loop) {
    next_ = &clip;
    nextLoop_ = loop;
    loop_ = false;
    playsLeft_ = 1;
    // Already decoded to its end (the last chunks still playing): the next
    // clip's first chunk goes right behind them.
    if (clip_ && ended_ && openNext()) ended_ = false;
}

void ClipStream::setLoop(bool loop) {
    if (next_)
        nextLoop_ = loop;
    else
        loop_ = loop;
}

void ClipStream::stop() {
    decoder_.close();
    clip_ = next_ = nullptr;
    ended_ = true;
}

bool ClipStream::openNext() {
    const AudioClip* n = next_;
    if (n->channels() != clip_->channels() || n->sampleRate() != clip_->sampleRate()) return false;
    if (!decoder_.open(n->encoded())) return false;
    clip_ = n;
    next_ = nullptr;
    loop_ = nextLoop_;
    playsLeft_ = 1;
    return true;
}

size_t ClipStream::fill(std::span<int16_t> out) {
    if (!clip_ || ended_) return 0;
    const size_t ch = size_t(clip_->channels());
    const size_t want = out.size() / ch;
    size_t got = 0;
    bool emptyRun = false;  // a run that gave nothing: the file stops short, do not spin
    while (got < want) {
        const size_t n = decoder_.read(out.data() + got * ch, want - got);
        got += n;
        if (got == want) break;
        if (n == 0 && emptyRun) {
            ended_ = true;
            break;
        }
        emptyRun = n == 0;
        // The end of the current clip: again, the next clip, or the end.
        if (loop_ || playsLeft_ > 1) {
            if (!loop_) --playsLeft_;
            if (!decoder_.rewind()) {
                ended_ = true;
                break;
            }
        } else if (next_ && openNext()) {
            emptyRun = false;
        } else {
            ended_ = true;
            break;
        }
    }
    return got;
}

}  // namespace platform
