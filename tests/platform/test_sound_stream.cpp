// Streamed clips: decoded chunk by chunk in fixed memory, they must give the
// very samples of a whole-file decode, across loop seams and handovers, and
// no clip held for a backend keeps decoded samples it no longer needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/AudioClip.hpp"
#include "platform/ClipStream.hpp"
#include "platform/Log.hpp"
#include "platform/NullAudio.hpp"
#include "platform/OggStream.hpp"
#include "platform/SoundFile.hpp"
#include "platform/test_wav_fixture.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path builtSound(const char* name) { return fs::path(BALL_ASSET_DIR) / "sounds" / name; }

std::vector<uint8_t> fileBytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<AudioClip> streamedClip(const fs::path& f) {
    StreamedSound s = readStreamedSound(f);
    EXPECT_TRUE(s.ok) << f << ": " << s.error;
    return std::make_shared<AudioClip>(f.stem().string(), s.info.channels, s.info.sampleRate, s.info.frames,
                                       std::move(s.bytes), s.info.arenaBytes);
}

// Everything the stream hands out, in chunks of `chunk` frames, up to `limit` samples.
std::vector<int16_t> drain(ClipStream& st, int channels, size_t chunk, size_t limit) {
    std::vector<int16_t> out, buf(chunk * size_t(channels));
    while (!st.ended() && out.size() < limit) {
        const size_t n = st.fill(buf);
        out.insert(out.end(), buf.begin(), buf.begin() + std::ptrdiff_t(n * size_t(channels)));
        if (n < chunk) {
            EXPECT_TRUE(st.ended()) << "a short chunk only at the end";
        }
    }
    if (out.size() > limit) out.resize(limit);
    return out;
}

std::vector<int16_t> repeat(const std::vector<int16_t>& a, int times) {
    std::vector<int16_t> r;
    for (int i = 0; i < times; ++i) r.insert(r.end(), a.begin(), a.end());
    return r;
}

std::vector<int16_t> concat(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    std::vector<int16_t> r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

}  // namespace

// Loops run on from the last sample into the first, plays run back to back and
// a queued clip follows the last sample of the current one, whether it is
// queued early or after the current clip was handed out whole; chunk sizes
// that do not divide the clip put every seam inside a chunk.
TEST(ClipStream, GivesTheWholeDecodeAcrossSeams) {
    if (!fs::exists(builtSound("bg_copter.ogg")) || !fs::exists(builtSound("music_intro.ogg")))
        GTEST_SKIP() << "no rendered sounds in " << BALL_ASSET_DIR;
    const auto loop = streamedClip(builtSound("bg_copter.ogg"));
    const auto intro = streamedClip(builtSound("music_intro.ogg"));
    const WavResult loopPcm = readSoundFile(builtSound("bg_copter.ogg"));
    const WavResult introPcm = readSoundFile(builtSound("music_intro.ogg"));
    ASSERT_TRUE(loopPcm.ok && introPcm.ok);
    EXPECT_EQ(loop->frames(), loopPcm.data.frames()) << "the length is known without decoding";
    EXPECT_EQ(intro->frames(), introPcm.data.frames());
    const std::vector<int16_t>& L = loopPcm.data.samples;
    const std::vector<int16_t>& I = introPcm.data.samples;
    const size_t chunks[] = {1000, 8192};
    for (size_t chunk : chunks) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        ClipStream st(std::max(loop->decoderBytes(), intro->decoderBytes()));

        ASSERT_TRUE(st.start(*loop, 1, true));
        EXPECT_EQ(drain(st, 1, chunk, 3 * L.size()), repeat(L, 3)) << "looped three times over";
        st.setLoop(false);
        drain(st, 1, chunk, 10 * L.size());
        EXPECT_TRUE(st.ended()) << "a loop switched off ends at the clip's end";

        ASSERT_TRUE(st.start(*loop, 2, false));
        EXPECT_EQ(drain(st, 1, chunk, 10 * L.size()), repeat(L, 2)) << "two plays";

        ASSERT_TRUE(st.start(*intro, 1, false));
        st.follow(*loop, true);
        EXPECT_EQ(drain(st, 1, chunk, I.size() + 2 * L.size()), concat(I, repeat(L, 2))) << "queued early";
        EXPECT_EQ(st.clip(), loop.get());
        EXPECT_TRUE(st.loop());

        ASSERT_TRUE(st.start(*intro, 1, false));
        std::vector<int16_t> got = drain(st, 1, chunk, 10 * I.size());
        ASSERT_TRUE(st.ended());
        st.follow(*loop, false);
        EXPECT_FALSE(st.ended()) << "queued after the intro was decoded whole";
        const std::vector<int16_t> rest = drain(st, 1, chunk, 10 * L.size());
        EXPECT_EQ(concat(got, rest), concat(I, L));

        st.stop();
        st.follow(*loop, false);
        EXPECT_TRUE(st.ended()) << "a stopped stream does not start again by itself";
    }
}

// The decoder's memory is fixed: an arena too small refuses the file instead
// of allocating, and damaged files are refused when they are read.
TEST(ClipStream, DecoderMemoryIsFixedAndDamageIsRefused) {
    if (!fs::exists(builtSound("bg_copter.ogg"))) GTEST_SKIP() << "no rendered sounds in " << BALL_ASSET_DIR;
    const std::vector<uint8_t> ogg = fileBytes(builtSound("bg_copter.ogg"));
    std::string error;
    const auto info = OggStream::probe(ogg, error);
    ASSERT_TRUE(info) << error;
    OggStream small(info->arenaBytes / 4);
    EXPECT_FALSE(small.open(ogg));
    OggStream enough(info->arenaBytes);
    EXPECT_TRUE(enough.open(ogg));

    for (const auto& b : wavfixture::badOggFiles(ogg)) {
        EXPECT_FALSE(OggStream::probe(b.bytes, error)) << b.name;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.name << ": " << error;
    }
}

// Loaded clips: a WAV effect the backend has taken keeps no samples, an Ogg
// clip keeps only its compressed file; both keep their length.
TEST(ClipStream, LoadedClipsHoldNoDecodedSound) {
    ASSERT_NE(nullAudio(), nullptr) << "tests run with the null backend";
    const fs::path dir = wavfixture::freshDir("clip-load");
    wavfixture::writeSine(dir / "effect.wav", 0.25f);
    const auto effect = AudioClip::load(dir / "effect.wav");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->samples().empty());
    EXPECT_FALSE(effect->streamed());
    EXPECT_EQ(effect->frames(), readSoundFile(dir / "effect.wav").data.frames());
    EXPECT_GT(effect->frames(), 0u);

    if (fs::exists(builtSound("music_loop.ogg"))) {
        const auto music = AudioClip::load(builtSound("music_loop.ogg"));
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->streamed());
        EXPECT_TRUE(music->samples().empty());
        EXPECT_EQ(music->encoded().size(), fs::file_size(builtSound("music_loop.ogg")));
        EXPECT_EQ(music->frames(), readSoundFile(builtSound("music_loop.ogg")).data.frames());
    }
    Log::setQuiet(true);
    wavfixture::writeFile(dir / "broken.ogg", {'O', 'g', 'g', 'S', 0, 2});
    EXPECT_EQ(AudioClip::load(dir / "broken.ogg"), nullptr);
    Log::setQuiet(false);
    fs::remove_all(dir);
}
