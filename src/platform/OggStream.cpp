/*
 * Decodes Ogg Vorbis from memory through stb_vorbis. probe() opens the bytes once on the heap to
 * learn the format and the working memory a decoder takes; a stream built with that size then
 * decodes inside its own arena. Until open() succeeds, and again after close(), read() gives 0
 * frames and rewind() gives false.
 */
#include "platform/OggStream.hpp"

// The one translation unit that compiles the stb_vorbis implementation.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

namespace platform {

std::optional<OggStream::Info> OggStream::probe(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
        error = "not an Ogg file";
        return std::nullopt;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &err, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (damaged or truncated)";
        return std::nullopt;
    }
    const stb_vorbis_info vi = stb_vorbis_get_info(v);
    Info info;
    info.channels = vi.channels;
    info.sampleRate = int(vi.sample_rate);
    info.frames = stb_vorbis_stream_length_in_samples(v);
    // The temporary set-up memory is taken from the arena's end while opening;
    // the margin covers the alignment of each piece.
    info.arenaBytes = size_t(vi.setup_memory_required) + vi.setup_temp_memory_required + vi.temp_memory_required + 4096;
    stb_vorbis_close(v);
    if (info.channels < 1 || info.channels > 2) {
        error = std::to_string(info.channels) + " channels (only mono and stereo)";
        return std::nullopt;
    }
    // A length stb_vorbis cannot determine also comes back as 0.
    if (info.frames == 0) {
        error = "not a readable Ogg Vorbis stream (damaged or truncated)";
        return std::nullopt;
    }
    return info;
}

OggStream::OggStream(size_t arenaBytes) : arena_(arenaBytes) {}

OggStream::~OggStream() { close(); }

bool OggStream::open(std::span<const uint8_t> bytes) {
    // The previous decoder lives in the arena, so it is closed before a new one is laid out over
    // the same memory.
    close();
    stb_vorbis_alloc alloc{arena_.data(), int(arena_.size())};
    int err = 0;
    v_ = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &err, &alloc);
    if (!v_) return false;
    channels_ = stb_vorbis_get_info(v_).channels;
    return true;
}

void OggStream::close() {
    if (v_) stb_vorbis_close(v_);
    v_ = nullptr;
    channels_ = 0;
}

size_t OggStream::read(int16_t* out, size_t frames) {
    if (!v_) return 0;
    size_t got = 0;
    while (got < frames) {
        // The room left is passed in samples but the result counts frames: with 100 stereo frames
        // wanted and 64 got, this writes from out + 128 with room for 72 samples.
        const int n = stb_vorbis_get_samples_short_interleaved(v_, channels_, out + got * size_t(channels_),
                                                               int((frames - got) * size_t(channels_)));
        if (n <= 0) break;
        got += size_t(n);
    }
    return got;
}

bool OggStream::rewind() { return v_ && stb_vorbis_seek_start(v_) != 0; }

}  // namespace platform
