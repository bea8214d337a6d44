// Fuzzes the WAV reader: any bytes must be read or refused with a reason,
// never crash, and whatever is read must hold whole frames of a layout the
// audio backends accept.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/Wav.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::WavResult r = platform::parseWav(std::span<const uint8_t>(data, size));
    if (!r.ok) {
        if (r.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const platform::WavData& w = r.data;
    if (w.channels != 1 && w.channels != 2) std::abort();
    if (w.bitsPerSample != 8 && w.bitsPerSample != 16) std::abort();
    if (w.sampleRate <= 0 || w.frames() == 0) std::abort();
    if (w.samples.size() != w.frames() * size_t(w.channels)) std::abort();
    // The samples came out of the file: never more bytes than it holds.
    if (w.samples.size() * size_t(w.bitsPerSample / 8) > size) std::abort();
    return 0;
}
