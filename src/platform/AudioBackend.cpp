#include "platform/AudioBackend.hpp"

#include "platform/NullAudio.hpp"

namespace platform {

namespace {

// Held in a function-local static holder so a clip destroyed during exit can
// tell whether the backend is still there.
bool gAlive = false;  // constant-initialised, so readable even after the holder is gone

struct Holder {
    std::unique_ptr<AudioBackend> backend;
    Holder() { gAlive = true; }
    ~Holder() {
        backend.reset();
        gAlive = false;
    }
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

AudioBackend& AudioBackend::current() {
    Holder& h = holder();
    if (!h.backend) h.backend = std::make_unique<NullAudio>();
    return *h.backend;
}

void AudioBackend::install(std::unique_ptr<AudioBackend> backend) { holder().backend = std::move(backend); }

AudioBackend* AudioBackend::ifAlive() { return gAlive ? holder().backend.get() : nullptr; }

void AudioBackend::releaseClipIfAlive(int handle) {
    if (!gAlive) return;
    Holder& h = holder();
    if (h.backend) h.backend->releaseClip(handle);
}

}  // namespace platform
