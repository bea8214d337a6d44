/*
 * Exercises AudioSource and SoundPool against the null audio backend, which records each started
 * sound and shows the live state of its voices. Tests make a clip with clipOf, start it, move game
 * time on with frames and then read the source, the pool or the backend. No real time is waited
 * for, so a clip's end is a matter of counting sixtieths of a second. Time, the backend's play
 * list, Log and Trace are shared between tests, so the fixture resets the first two and tests that
 * use the others close or restore them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/AudioClip.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Log.hpp"
#include "platform/NullAudio.hpp"
#include "platform/Scene.hpp"
#include "platform/SoundPool.hpp"
#include "platform/Time.hpp"
#include "platform/Trace.hpp"
#include "platform/test_wav_fixture.hpp"

using namespace platform;

namespace {

// The clip is a constant level, since these tests look at length and name but not at the samples.
// The cast truncates: 0.25 s at rate 1000 gives 250 samples, and a fraction of a sample is
// dropped.
std::shared_ptr<AudioClip> clipOf(const std::string& name, float seconds, int rate = 1000) {
    return std::make_shared<AudioClip>(name, 1, rate, std::vector<int16_t>(size_t(seconds * float(rate)), 100));
}

// Advances game time by n frames of 1/60 s (the null backend plays along with it).
void frames(int n) {
    // Numbering continues from the current frame count, so calls add up: frames(24) then frames(5)
    // leaves the clock 29 frames on.
    for (int i = 0; i < n; ++i) Time::beginFrame(Time::frameCount() + 1, 1.0f / 60.0f);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // A fatal failure here makes GoogleTest skip the test body, which is what lets null()
        // dereference the pointer without a check.
        ASSERT_NE(nullAudio(), nullptr);
        nullAudio()->clearPlays();
    }
    NullAudio& null() { return *nullAudio(); }
    Scene scene{"audio"};
};

}  // namespace

TEST_F(AudioTest, SourceVolumeReadsBackExactlyAndClamps) {
    auto& src = scene.createObject("music").addComponent<AudioSource>();
    float v = 0;
    for (int i = 0; i < 70; ++i) {  // a glide in small steps must not drift
        v += 0.016f;
        src.setVolume(v);
        // Compared with exact equality, so the setter must hand back the very float it was given.
        // The sum passes 1 at step 62 (63 * 0.016 = 1.008), and from there on the clamp is tested.
        ASSERT_EQ(src.volume(), std::min(v, 1.0f)) << "step " << i;
    }
    src.setVolume(-0.5f);
    EXPECT_EQ(src.volume(), 0.0f);
    src.setVolume(7);
    EXPECT_EQ(src.volume(), 1.0f);
}

TEST_F(AudioTest, SourcePlaysForTheClipLengthScaledByPitch) {
    struct Case {
        float pitch;
        bool loop;
        int framesStillPlaying;  // after this many frames it still plays
        int framesStopped;       // after this many it has ended (-1: never)
    };
    // One second is 60 frames, so the expected end is 60 / pitch: 60, 30 and 120 frames. The
    // counts sit a little to either side, as adding up 1/60 in floating point may end a clip a
    // frame early or late.
    const Case cases[] = {
        {1.0f, false, 55, 61},  // 1 s clip
        {2.0f, false, 28, 31},  // twice as fast: half a second
        {0.5f, false, 115, 121},
        {1.0f, true, 200, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        Time::reset();
        auto& src = scene.createObject("s").addComponent<AudioSource>();
        src.setClip(clipOf("one-second", 1.0f));
        src.setPitch(c.pitch);
        src.setLoop(c.loop);
        src.play();
        EXPECT_TRUE(src.isPlaying());
        frames(c.framesStillPlaying);
        EXPECT_TRUE(src.isPlaying());
        if (c.framesStopped >= 0) {
            // Both counts run from play(), so only the difference is stepped here: 61 - 55 = 6
            // more frames in the first case.
            frames(c.framesStopped - c.framesStillPlaying);
            EXPECT_FALSE(src.isPlaying());
        }
    }
}

TEST_F(AudioTest, SourcePauseMuteAndStop) {
    auto& src = scene.createObject("hum").addComponent<AudioSource>();
    src.setClip(clipOf("hum", 1.0f));
    src.play();  // nothing without a clip is covered below
    frames(30);
    src.pause();
    EXPECT_TRUE(src.isPaused());
    EXPECT_FALSE(src.isPlaying());
    frames(120);  // time does not run while paused
    src.unPause();
    EXPECT_TRUE(src.isPlaying());
    // 30 frames before the pause plus these 25 make 55 of the clip's 60, so it still plays; 10
    // more pass the end. Had the 120 paused frames counted, it would have ended long ago.
    frames(25);
    EXPECT_TRUE(src.isPlaying());
    frames(10);
    EXPECT_FALSE(src.isPlaying());

    // Mute: still playing, silent on the device, volume kept for later.
    src.setVolume(0.4f);
    src.play();
    src.setMute(true);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.volume(), 0.4f);
    // back() on an empty list is undefined, so the size is asserted first. The last entry belongs
    // to the play() just made, and its voice number leads to what the device would output.
    ASSERT_NE(null().plays().size(), 0u);
    const int voice = null().plays().back().voice;
    EXPECT_EQ(null().voice(voice)->left, 0.0f);
    src.setMute(false);
    // Unmuting brings the stored volume back to the same voice, with no new play().
    EXPECT_EQ(null().voice(voice)->left, 0.4f);
    src.stop();
    EXPECT_FALSE(src.isPlaying());

    auto& empty = scene.createObject("empty").addComponent<AudioSource>();
    // The count is taken before the call because earlier plays of this test are still in the list;
    // an unchanged count shows that a source without a clip starts nothing.
    const size_t before = null().plays().size();
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(null().plays().size(), before);
}

TEST_F(AudioTest, PoolClampsVolumeAndRateAndRejectsUnknownIds) {
    SoundPool pool(4);
    const int id = pool.add(clipOf("coin", 0.2f), "collectCoin", 2);
    struct Case {
        float left, right, rate;
        float wantLeft, wantRight, wantRate;
    };
    // Volumes are held to 0..1 and the rate to 0.5..3. A negative right volume copies the left one
    // after clamping: left 1.5 gives 1 on both sides, and left -2 gives 0 on both.
    const Case cases[] = {
        {0.5f, -1, 1, 0.5f, 0.5f, 1},  // right −1 follows left
        {1.5f, -1, 1, 1, 1, 1},        // a landing can ask for more than full volume
        {0.3f, 0.7f, 3.5f, 0.3f, 0.7f, 3},
        {-2, -1, 0.1f, 0, 0, 0.5f},
        {1, 1, 2.95f, 1, 1, 2.95f},  // rates up to 3 pass unchanged
    };
    for (const Case& c : cases) {
        null().clearPlays();
        const int stream = pool.play(id, c.left, c.right, 1, 0, c.rate);
        ASSERT_GT(stream, 0);
        ASSERT_EQ(null().plays().size(), 1u);
        const auto& p = null().plays()[0];
        EXPECT_EQ(p.name, "collectCoin");
        EXPECT_EQ(p.file, 2);
        EXPECT_EQ(p.volume, c.wantLeft);
        EXPECT_EQ(p.rate, c.wantRate);
        EXPECT_EQ(null().voice(p.voice)->right, c.wantRight);
        // No time passes in this loop, so without the stop the five cases would outgrow the four
        // streams and the last would have to steal one.
        pool.stop(stream);
    }
    null().clearPlays();
    // 0 is the result for "nothing started", and real streams are above 0. The unknown ids must
    // not reach the backend either.
    for (int bad : {0, -1, id + 1}) EXPECT_EQ(pool.play(bad, 1), 0);
    EXPECT_TRUE(null().plays().empty());
}

TEST_F(AudioTest, FullPoolStealsTheOldestOfTheLowestPriority) {
    SoundPool pool(3);
    // The clip is long and no frame is stepped, so a stream can only leave by being stolen. Age is
    // then purely the order of the play() calls.
    const int id = pool.add(clipOf("long", 5.0f), "long");
    const int a = pool.play(id, 1, -1, 1);
    const int b = pool.play(id, 1, -1, 2);
    const int c = pool.play(id, 1, -1, 1);
    EXPECT_EQ(pool.busyStreams(), 3);

    const int d = pool.play(id, 1, -1, 1);  // takes a: priority 1 and older than c
    EXPECT_GT(d, 0);
    EXPECT_FALSE(pool.isPlaying(a));
    EXPECT_TRUE(pool.isPlaying(b));
    EXPECT_TRUE(pool.isPlaying(c));

    const int e = pool.play(id, 1, -1, 1);  // takes c
    EXPECT_FALSE(pool.isPlaying(c));
    EXPECT_TRUE(pool.isPlaying(d));
    EXPECT_TRUE(pool.isPlaying(e));

    // Only a priority-2 stream left to beat a priority-0 sound: d and e go first,
    // then with all at 2 a priority-0 sound is dropped.
    pool.play(id, 1, -1, 2);
    pool.play(id, 1, -1, 2);
    // An equal priority is enough to steal, as the calls above show, but a lower one is not: 0
    // against three streams at 2 returns 0 and leaves all three running.
    EXPECT_EQ(pool.play(id, 1, -1, 0), 0);
    EXPECT_TRUE(pool.isPlaying(b));
    EXPECT_EQ(pool.busyStreams(), 3);
}

TEST_F(AudioTest, PoolStreamsFreeUpWhenSoundsEnd) {
    SoundPool pool(1);
    const int id = pool.add(clipOf("blip", 0.1f), "blip");
    const int looped = pool.add(clipOf("loop", 0.1f), "loop");
    const int s = pool.play(id, 1);
    EXPECT_TRUE(pool.isPlaying(s));
    // 7 frames are 0.117 s, just past the 0.1 s clip. Its end must also free the pool's only
    // stream for the next play.
    frames(7);
    EXPECT_FALSE(pool.isPlaying(s));
    EXPECT_EQ(pool.busyStreams(), 0);

    const int twice = pool.play(id, 1, -1, 1, 1);  // loop count 1: plays two times
    // Two passes last 0.2 s, or 12 frames: 9 frames fall in the second pass and 13 lie beyond it.
    frames(9);
    EXPECT_TRUE(pool.isPlaying(twice));
    frames(4);
    EXPECT_FALSE(pool.isPlaying(twice));

    const int forever = pool.play(looped, 1, -1, 1, -1);
    // 600 frames are 10 s, about 100 passes of the clip, so loop count -1 is clearly not treated
    // as a small number.
    frames(600);
    EXPECT_TRUE(pool.isPlaying(forever));
    pool.stop(forever);
    EXPECT_FALSE(pool.isPlaying(forever));
}

TEST_F(AudioTest, PoolLoadsFilesAndSkipsDamagedOnesWithOneLogLine) {
    const auto dir = wavfixture::freshDir("pool-load");
    wavfixture::writeSine(dir / "jump.wav", 0.25f);
    // The file stops after six bytes, before a RIFF header is complete, so it exists but cannot be
    // decoded.
    wavfixture::writeFile(dir / "broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    SoundPool pool(2);
    Log::setQuiet(true);
    Log::beginCapture();
    const int good = pool.load(dir / "jump.wav", "jump");
    const int broken = pool.load(dir / "broken.wav", "broken");
    const int missing = pool.load(dir / "missing.wav", "missing");
    Log::endCapture();
    Log::setQuiet(false);
    EXPECT_GT(good, 0);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(missing, 0);
    ASSERT_NE(pool.clip(good), nullptr);
    EXPECT_FLOAT_EQ(pool.clip(good)->length(), 0.25f);
    // Two lines for two failures, in load order; the good file adds none. A failed load returns 0,
    // which play() then refuses like any unknown id.
    ASSERT_EQ(Log::captured().size(), 2u);
    EXPECT_NE(Log::captured()[0].text.find("broken.wav"), std::string::npos);
    EXPECT_NE(Log::captured()[1].text.find("missing.wav"), std::string::npos);
    EXPECT_EQ(pool.play(broken, 1), 0);
}

TEST_F(AudioTest, EveryPlayIsTraced) {
    const auto file = wavfixture::freshDir("trace") / "trace.jsonl";
    ASSERT_TRUE(Trace::open(file.string()));
    SoundPool pool(2);
    const int id = pool.add(clipOf("coin_big", 0.2f), "collectCoin", 1);
    pool.play(id, 0.5f, -1, 1, 0, 1.25f);
    auto& src = scene.createObject("musicSource").addComponent<AudioSource>();
    src.setClip(clipOf("music_loop", 1));
    src.setVolume(0.25f);
    src.play();
    Trace::endFrame(7, "audio");
    // The trace is closed before it is read back, so that the finished line is in the file.
    Trace::close();

    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto j = nlohmann::json::parse(line);
    ASSERT_EQ(j["events"].size(), 2u);
    // Events keep the order of the plays. The pool reports the name given to add(), not the clip's
    // "coin_big", and the source reports its object's name. The volumes and rate are exact in
    // binary, so they survive the trip through JSON and can be compared with equality.
    const auto& e = j["events"][0];
    EXPECT_EQ(e["type"], "sound");
    EXPECT_EQ(e["name"], "collectCoin");
    EXPECT_EQ(e["file"], 1);
    EXPECT_EQ(e["volume"], 0.5);
    EXPECT_EQ(e["rate"], 1.25);
    EXPECT_EQ(j["events"][1]["name"], "musicSource");
    EXPECT_EQ(j["events"][1]["volume"], 0.25);
}

TEST_F(AudioTest, QueuedClipFollowsTheCurrentOneWithoutAGap) {
    auto& src = scene.createObject("musicSource").addComponent<AudioSource>();
    src.setClip(clipOf("intro", 0.5f));
    src.play();
    frames(24);  // 0.4 s in
    src.playAfterCurrent(clipOf("loop", 1.0f));
    src.setLoop(true);  // meant for the loop, not the intro
    const int voice = null().plays().back().voice;
    frames(5);  // 0.483 s: the intro still plays
    EXPECT_EQ(null().voice(voice)->clip, "intro");
    frames(2);  // 0.517 s: the loop took over where the intro ended
    EXPECT_EQ(null().voice(voice)->clip, "loop");
    // After 31 frames 0.517 s have passed, so the 0.017 s beyond the intro's end must already be
    // played from the loop. A loop restarted at the frame boundary would stand at 0 and leave a
    // gap.
    EXPECT_NEAR(null().voice(voice)->position, 1.0 / 60.0 * 31 - 0.5, 1e-4);
    frames(600);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(null().voice(voice)->clip, "loop");

    // Nothing playing: the clip starts at once.
    src.stop();
    src.playAfterCurrent(clipOf("intro", 0.5f));
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(null().voice(voice)->clip, "intro");
}
