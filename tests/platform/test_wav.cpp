/*
 * Feeds WAV and Ogg bytes to the sound readers and checks the samples, channel count and rate that
 * come out, or the reason given for a refusal. Most WAV input is put together by the fixture's
 * build() from a Format and sample bytes, so a case can bend one property of an otherwise good
 * file. Results carry ok, error and data: the tests look at ok first, and on failure search error
 * for a fragment of the reason. The Ogg tests work on a rendered sound from the asset folder and
 * skip themselves where it is absent.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "platform/SoundFile.hpp"
#include "platform/Wav.hpp"
#include "platform/test_wav_fixture.hpp"

using namespace platform;
using namespace wavfixture;

TEST(WavReader, ReadsPcmLayouts) {
    struct Case {
        const char* what;
        Format format;
        std::vector<uint8_t> samples;
        std::vector<uint8_t> extraChunk;
        std::vector<int16_t> want;
        int channels;
    };
    std::vector<uint8_t> list;  // an odd-sized chunk before the data: needs its pad byte skipped
    putTag(list, "LIST");
    // The length counts the three letters but not the pad byte. A reader that moved on by 3 would
    // land on the pad and misread the next chunk's tag.
    put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    Format stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    Format eight;
    eight.bits = 8;
    // 8-bit samples are unsigned with silence at 128, so they are shifted and then scaled: 255
    // becomes (255 - 128) * 256 = 32512 and 0 becomes -32768.
    const Case cases[] = {
        {"16-bit mono", {}, bytes16({0, 1000, -32768, 32767}), {}, {0, 1000, -32768, 32767}, 1},
        {"16-bit stereo", stereo, bytes16({1, -1, 2, -2}), {}, {1, -1, 2, -2}, 2},
        {"8-bit unsigned", eight, {128, 255, 0}, {}, {0, 127 * 256, -128 * 256}, 1},
        {"padded chunk first", {}, bytes16({7, 8}), list, {7, 8}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavResult r = parseWav(build(c.format, c.samples, c.extraChunk));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.data.channels, c.channels);
        EXPECT_EQ(r.data.sampleRate, int(c.format.rate));
        EXPECT_EQ(r.data.samples, c.want);
        // A frame is one sample for each channel: the four stereo values make two frames.
        EXPECT_EQ(r.data.frames(), c.want.size() / size_t(c.channels));
    }
}

TEST(WavReader, ExtensibleHeaderWithPcmSubFormat) {
    std::vector<uint8_t> b;
    putTag(b, "RIFF");
    // The RIFF size is left at 0 and the file must still be read, so parsing cannot depend on this
    // field.
    put32(b, 0);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    // 16 bytes of basic format, 2 for the extension size and 22 of extension, which are valid bits
    // (2), channel mask (4) and GUID (16).
    put32(b, 40);
    // Marks the extensible format. The real sample format is then in the first two bytes of the
    // GUID, so a parser that stopped at this code would refuse a plain PCM file.
    put16(b, 0xFFFE);
    put16(b, 1);
    put32(b, 8000);
    put32(b, 16000);
    put16(b, 2);
    put16(b, 16);
    put16(b, 22);              // extension size
    put16(b, 16);              // valid bits
    put32(b, 4);               // channel mask
    put16(b, 1);               // sub-format: PCM
    b.insert(b.end(), 14, 0);  // rest of the GUID
    putTag(b, "data");
    put32(b, 4);
    put16(b, 5);
    put16(b, 6);
    WavResult r = parseWav(b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.samples, (std::vector<int16_t>{5, 6}));
}

TEST(WavReader, RefusesDamagedFilesWithTheReason) {
    const auto good = build({}, bytes16({1, 2, 3, 4}));
    auto truncated = good;
    // The sizes in the headers stay as they were, so the data chunk claims more bytes than are
    // left.
    truncated.resize(truncated.size() - 3);
    auto notWave = good;
    // Byte 8 is the first letter of "WAVE", after "RIFF" and its four-byte size.
    notWave[8] = 'X';
    Format flt;
    // Format code 3 is IEEE float. The expected reason names the format, not the 32-bit width.
    flt.code = 3;
    flt.bits = 32;
    Format wide;
    wide.bits = 24;
    Format three;
    three.channels = 3;
    Format misaligned;
    // Makes the block alignment in the header disagree with channels times bytes per sample.
    misaligned.blockAlignDelta = 2;
    std::vector<uint8_t> noFmt;
    putTag(noFmt, "RIFF");
    // Covers the "WAVE" tag (4 bytes) and an empty data chunk's header (8 bytes). The file lacks
    // samples as well, yet the missing format chunk is the reason that must be reported.
    put32(noFmt, 12);
    putTag(noFmt, "WAVE");
    putTag(noFmt, "data");
    put32(noFmt, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The sample bytes come to whole frames, for example 6 bytes for one frame of three 16-bit
    // channels, so a wrong data length cannot be the cause of a refusal.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"wrong form type", notWave, "not a RIFF/WAVE"},
        {"truncated data", truncated, "truncated"},
        {"no format chunk", noFmt, "no format chunk"},
        {"float samples", build(flt, std::vector<uint8_t>(8)), "not PCM"},
        {"24-bit", build(wide, std::vector<uint8_t>(6)), "24 bits"},
        {"three channels", build(three, std::vector<uint8_t>(6)), "channel count 3"},
        {"block alignment", build(misaligned, std::vector<uint8_t>(8)), "block alignment"},
        {"no samples", build({}, {}), "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavResult r = parseWav(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        // A refused file hands out nothing, not even the samples that were intact before the
        // damage.
        EXPECT_TRUE(r.data.samples.empty());
    }
}

TEST(WavReader, MissingFileIsReportedNotThrown) {
    WavResult r = readWavFile(freshDir("wav-missing") / "none.wav");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot open"), std::string::npos);
}

// The streamed clips of the asset folder are Ogg Vorbis; a clip's file is its
// .ogg where there is one, else its .wav, and each is read by its extension.
TEST(SoundFile, OggVorbisAndWavByExtension) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(BALL_ASSET_DIR) / "sounds" / "music_intro.ogg";
    if (!fs::exists(built)) GTEST_SKIP() << "no rendered sounds in " << BALL_ASSET_DIR;
    std::ifstream in(built, std::ios::binary);
    const std::vector<uint8_t> ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const WavResult r = parseOggVorbis(ogg);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.channels, 1);
    EXPECT_EQ(r.data.sampleRate, 44100);
    EXPECT_GT(r.data.frames(), 44100u) << "the intro lasts more than a second";

    for (const auto& b : wavfixture::badOggFiles(ogg)) {
        const WavResult e = parseOggVorbis(b.bytes);
        EXPECT_FALSE(e.ok) << b.name;
        EXPECT_NE(e.error.find(b.reason), std::string::npos) << b.name << ": " << e.error;
    }

    const fs::path dir = freshDir("sound-file");
    wavfixture::writeSine(dir / "both.wav", 0.1f);
    // Puts an .ogg beside the .wav of the same name, so the lookup has to choose between them.
    fs::copy_file(built, dir / "both.ogg");
    wavfixture::writeSine(dir / "effect.wav", 0.1f);
    EXPECT_EQ(soundFileIn(dir, "both"), dir / "both.ogg");
    EXPECT_EQ(soundFileIn(dir, "effect"), dir / "effect.wav");
    // With neither file there, the lookup still returns the .wav path. The absence shows up only
    // when that path is read.
    EXPECT_EQ(soundFileIn(dir, "missing"), dir / "missing.wav");
    // Going through the file must give the same samples as parsing its bytes directly.
    EXPECT_EQ(readSoundFile(dir / "both.ogg").data.samples, r.data.samples);
    EXPECT_TRUE(readSoundFile(dir / "effect.wav").ok);
    EXPECT_NE(readSoundFile(dir / "missing.ogg").error.find("cannot open"), std::string::npos);
    fs::remove_all(dir);
}

// Ogg files read at launch on a worker come out as read on demand, a damaged
// one is refused the same way, and a second read reads again.
TEST(SoundFile, PreloadedOggReadsAsOnDemand) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(BALL_ASSET_DIR) / "sounds" / "music_intro.ogg";
    if (!fs::exists(built)) GTEST_SKIP() << "no rendered sounds in " << BALL_ASSET_DIR;
    const fs::path dir = freshDir("sound-preload");
    fs::copy_file(built, dir / "intro.ogg");
    // Begins with the "OggS" tag of a real page but breaks off after six bytes, so a look at the
    // tag alone would not refuse it.
    wavfixture::writeFile(dir / "broken.ogg", {'O', 'g', 'g', 'S', 0, 2});
    // Has to be read before preloadOggFiles(), so that it is a true on-demand read to compare
    // with.
    const StreamedSound direct = readStreamedSound(dir / "intro.ogg");
    ASSERT_TRUE(direct.ok) << direct.error;
    // The length found for streaming must match the one counted by a full decode.
    EXPECT_EQ(direct.info.frames, readSoundFile(dir / "intro.ogg").data.frames());
    preloadOggFiles(dir);
    // The first round may use what was preloaded and the second has to go back to the file. The
    // damaged file is read in both rounds too, so its refusal must not depend on the route either.
    for (int read = 0; read < 2; ++read) {
        const StreamedSound r = readStreamedSound(dir / "intro.ogg");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.bytes, direct.bytes) << "read " << read;
        EXPECT_EQ(r.info.frames, direct.info.frames) << "read " << read;
        const StreamedSound b = readStreamedSound(dir / "broken.ogg");
        EXPECT_FALSE(b.ok);
        EXPECT_NE(b.error.find("damaged or truncated"), std::string::npos) << b.error;
    }
    // This file was not in the folder at the preload, and asking for it must still give the
    // ordinary error.
    EXPECT_NE(readStreamedSound(dir / "missing.ogg").error.find("cannot open"), std::string::npos);
    fs::remove_all(dir);
}
