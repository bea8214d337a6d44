/*
 * Encodes mono 16-bit samples to Ogg Vorbis in memory and reads sound files back as samples. In
 * encodeOgg, samples pass through libvorbis as blocks, then packets, then Ogg pages that are
 * appended to the result. readSoundFile goes by the file extension to choose between decodeOgg and
 * readWav.
 */
#include "Ogg.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Sound.hpp"
#include "Wav.hpp"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

namespace sfx {
namespace {

// The page only points into libogg's buffers, which later stream calls may reuse, so both parts
// are copied at once.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

/// The encoder's state, released in reverse order of creation.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are all initialised, so that an early return clears only info
    // and comment.
    bool dspReady = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same library memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) return {};
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // A fixed serial number, where a random one is common, lets equal samples give equal bytes.
    ogg_stream_init(&e.stream, 0x62616c6c);
    e.dspReady = true;

    std::vector<uint8_t> out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    // Vorbis requires the three headers in this order: identification, comments, codebooks.
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);  // audio starts on a page of its own

    constexpr size_t kChunk = 4096;
    size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 10000 samples go in as 4096, 4096 and 1808, followed by a pass with n = 0 that signals
        // the end. Empty input goes straight to that pass.
        const size_t n = std::min(kChunk, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = float(samples[at + i]) / 32768.0f;
            vorbis_analysis_wrote(&e.dsp, int(n));
            at += n;
        }
        // A chunk may complete no block or several, so this drains whatever is ready. The packet
        // argument is null because packets are fetched from the bitrate manager instead.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                // Gives out a page only once enough data has gathered; the flush after the loop
                // writes what remains.
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if no page carrying the end mark has come out.
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
    return out;
}

std::optional<std::vector<int16_t>> decodeOgg(const std::vector<uint8_t>& bytes) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded || channels < 1) {
        std::free(decoded);
        return std::nullopt;
    }
    std::vector<int16_t> pcm(static_cast<size_t>(frames));
    // Samples are interleaved and frames counts them per channel, so this keeps the first channel
    // only: in stereo, frame 3 is read from index 6.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = decoded[i * size_t(channels)];
    // stb_vorbis allocates this buffer with malloc and leaves freeing it to the caller.
    std::free(decoded);
    return pcm;
}

std::optional<std::vector<int16_t>> readSoundFile(const std::string& path) {
    // The length test keeps size() - 4 from wrapping around. The match is case-sensitive, so a
    // name ending in .OGG goes to readWav.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".ogg") != 0) return readWav(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeOgg(bytes);
}

}  // namespace sfx
