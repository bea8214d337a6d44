// The OpenAL backend streams Ogg clips through its buffer queue: rendered by
// OpenAL Soft's wave writer (a file instead of a sound card), a looping clip
// comes out as its own samples over and over with no gap at the seam, and
// ends at a clip's end once its loop is switched off.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "platform/AudioClip.hpp"
#include "platform/SoundFile.hpp"
#include "platform/sdl/OpenAlAudio.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The 16-bit samples of the wave writer's output (mono, see the config).
std::vector<int16_t> dataOf(const fs::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 12; i + 8 <= b.size();) {
        uint32_t n = 0;
        std::memcpy(&n, &b[i + 4], 4);
        if (std::string(&b[i], 4) == "data") {
            const size_t len = std::min(size_t(n), b.size() - i - 8);
            std::vector<int16_t> s(len / 2);
            std::memcpy(s.data(), &b[i + 8], s.size() * 2);
            return s;
        }
        i += 8 + n;
    }
    return {};
}

// Runs the backend's frame step for `seconds` of wall time (the writer mixes in real time).
void play(AudioBackend& be, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        be.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// OpenAL Soft set to write its mix to a mono 16-bit file, and a streamed
// one-second loop to play.
class OpenAlStream : public ::testing::Test {
protected:
    void SetUp() override {
        ogg = fs::path(BALL_ASSET_DIR) / "sounds" / "bg_copter.ogg";
        if (!fs::exists(ogg)) GTEST_SKIP() << "no rendered sounds in " << BALL_ASSET_DIR;
        // One folder per process: OpenAL Soft reads its settings once, at the first device.
        dir = fs::temp_directory_path() / ("ball-test-openal-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        out = dir / "out.wav";
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\ndither=false\n"
             << "[wave]\nfile=" << out.string() << "\n";
        conf.close();
        ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        StreamedSound s = readStreamedSound(ogg);
        ASSERT_TRUE(s.ok) << s.error;
        clip = std::make_unique<AudioClip>("bg_copter", s.info.channels, s.info.sampleRate, s.info.frames,
                                           std::move(s.bytes), s.info.arenaBytes);
        be = sdl::makeOpenAlAudio();
        if (!be) GTEST_SKIP() << "OpenAL Soft's wave writer is not available";
        ASSERT_TRUE(be->prepareClip(*clip));
    }
    void TearDown() override {
        be.reset();
        ::unsetenv("ALSOFT_CONF");
        ::unsetenv("ALSOFT_DRIVERS");
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }
    /// Closes the device (which finishes the file) and returns what was heard.
    std::vector<int16_t> heard() {
        be.reset();
        return dataOf(out);
    }
    fs::path ogg, dir, out;
    std::unique_ptr<AudioClip> clip;
    std::unique_ptr<AudioBackend> be;
};

TEST_F(OpenAlStream, LoopsSeamlesslyAndEndsAtTheClipEnd) {
    const std::vector<int16_t> pcm = readSoundFile(ogg).data.samples;
    ASSERT_EQ(pcm.size(), clip->frames());
    const int voice = be->createVoice();
    ASSERT_GT(voice, 0);
    be->setLooping(voice, true);
    be->start(voice, *clip, 1, {"copter"});
    play(*be, 2.4 * clip->length());
    EXPECT_EQ(be->state(voice), VoiceState::Playing) << "a looping stream plays on past its end";
    be->setLooping(voice, false);
    play(*be, 2.5 * clip->length());
    EXPECT_EQ(be->state(voice), VoiceState::Stopped) << "it ends at a clip's end once the loop is off";
    be->destroyVoice(voice);
    const std::vector<int16_t> heard = this->heard();
    // The sound starts a few samples into the output (the mixer's latency):
    // where the output best matches the clip's start. From there it follows
    // the clip sample for sample, three runs back to back.
    const size_t frames = pcm.size();
    ASSERT_GT(heard.size(), 4096 + 3 * frames) << "at least three runs of the clip were heard";
    size_t at = 0;
    double best = -1;
    for (size_t lag = 0; lag < 4096; ++lag) {
        double dot = 0;
        for (size_t i = 0; i < 4000; ++i) dot += double(heard[lag + i]) * pcm[i];
        if (dot > best) best = dot, at = lag;
    }
    size_t worst = 0;
    int worstErr = 0;
    for (size_t i = 0; i < 3 * frames; ++i) {
        const int err = std::abs(int(heard[at + i]) - int(pcm[i % frames]));
        if (err > worstErr) worstErr = err, worst = i;
    }
    EXPECT_LE(worstErr, 2) << "largest difference at frame " << worst << " (the seams are at multiples of " << frames
                           << ")";
    // After the third run the loop was off: the rest of the file is the end of a run, then silence.
    size_t loud = at + 3 * frames;
    for (size_t i = loud; i < heard.size(); ++i)
        if (std::abs(heard[i]) > 2) loud = i;
    EXPECT_LT(loud - at, 5 * frames) << "the sound ended at a clip's end";
}

// A frame step late by more than the queued chunks (a scene loading) lets the
// source run dry; the next update starts it again and the loop plays on.
TEST_F(OpenAlStream, ASourceThatRanDryPlaysOn) {
    const int voice = be->createVoice();
    ASSERT_GT(voice, 0);
    be->setLooping(voice, true);
    be->start(voice, *clip, 1, {"copter"});
    play(*be, 0.2);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // no updates
    play(*be, 1.0);
    EXPECT_EQ(be->state(voice), VoiceState::Playing);
    const std::vector<int16_t> heard = this->heard();
    // Sound in the last half second written, after the stall.
    ASSERT_GT(heard.size(), size_t(44100));
    int loudest = 0;
    for (size_t i = heard.size() - 22050; i < heard.size(); ++i) loudest = std::max(loudest, std::abs(int(heard[i])));
    EXPECT_GT(loudest, 1000) << "the loop is heard again after the stall";
}
