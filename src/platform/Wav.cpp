/*
 * Turns RIFF/WAVE bytes into interleaved 16-bit samples. parseWav walks the chunk list once,
 * noting the format fields and where the sample data lies, and judges them only after the walk, so
 * the two chunks may come in either order. Refusals leave through fail, with ok false and a
 * reason; readWavFile loads the whole file and hands it on.
 */
#include "platform/Wav.hpp"

#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Assembles little-endian bytes one at a time, so the result does not depend on the host's byte
// order or on p being aligned. The caller makes sure the bytes exist.
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool tagIs(const uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

WavResult fail(std::string why) {
    WavResult r;
    r.error = std::move(why);
    return r;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

WavResult parseWav(std::span<const uint8_t> bytes) {
    const size_t n = bytes.size();
    const uint8_t* b = bytes.data();
    if (n < 12 || !tagIs(b, "RIFF") || !tagIs(b + 8, "WAVE")) return fail("not a RIFF/WAVE file");

    bool haveFmt = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    // Chunks are word-aligned: an odd-sized chunk is followed by one pad byte.
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint8_t* chunk = b + pos;
        const size_t size = u32(chunk + 4);
        const size_t body = pos + 8;
        // body is at most n here, so the subtraction cannot wrap, as body + size could where
        // size_t is 32 bits.
        if (size > n - body) return fail("chunk runs past the end of the file (truncated)");
        if (tagIs(chunk, "fmt ")) {
            if (size < 16) return fail("format chunk too short");
            format = u16(b + body);
            channels = u16(b + body + 2);
            rate = u32(b + body + 4);
            blockAlign = u16(b + body + 12);
            bits = u16(b + body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (size < 40) return fail("extensible format chunk too short");
                format = u16(b + body + 24);
            }
            haveFmt = true;
        } else if (tagIs(chunk, "data")) {
            data = b + body;
            dataSize = size;
        }
        // A 5-byte body at 20 puts the next chunk at 26. Should the last pad byte be missing, pos
        // passes n and the loop just ends.
        pos = body + size + (size & 1);
    }

    if (!haveFmt) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (format != kFormatPcm) return fail("not PCM (format " + std::to_string(format) + ")");
    if (channels != 1 && channels != 2) return fail("unsupported channel count " + std::to_string(channels));
    if (bits != 8 && bits != 16) return fail("unsupported sample size " + std::to_string(bits) + " bits");
    if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));
    // 16-bit stereo needs 2 * 16 / 8 = 4. As the checks above leave channels and bits nonzero,
    // this also rules out dividing by zero below.
    if (blockAlign != channels * bits / 8) return fail("block alignment does not match the format");

    // Rounds down: 10 bytes at 4 a frame give 2 frames, and the last 2 bytes are dropped.
    const size_t frames = dataSize / blockAlign;
    if (frames == 0) return fail("no samples");

    WavResult r;
    r.ok = true;
    r.data.channels = channels;
    r.data.sampleRate = int(rate);
    r.data.bitsPerSample = bits;
    r.data.samples.resize(frames * channels);
    if (bits == 16) {
        for (size_t i = 0; i < r.data.samples.size(); ++i) r.data.samples[i] = int16_t(u16(data + 2 * i));
    } else {
        // 8-bit WAV is unsigned with 128 as silence.
        for (size_t i = 0; i < r.data.samples.size(); ++i) r.data.samples[i] = int16_t((int(data[i]) - 128) * 256);
    }
    return r;
}

WavResult readWavFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseWav(bytes);
}

}  // namespace platform
