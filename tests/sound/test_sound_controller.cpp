/*
 * Runs the game's sound controller against a silent audio back end and checks which clips it
 * starts, when, and at what rate and volume. The fixture writes a folder of generated WAV files
 * and resets the static platform state; a test then creates the controller, calls it, steps the
 * scene in frames of 1/60 s, and reads the back end's play log or the audio sources. The asset
 * folder has to be in place before the controller is created and awakened, since its clips are
 * loaded there. Tests that loop over cases and need a clean controller build a new Scene for each
 * case, but the play log is shared, so they clear it before comparing whole logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/AudioClip.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/Log.hpp"
#include "platform/NullAudio.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SoundPool.hpp"
#include "platform/Time.hpp"
#include "platform/test_wav_fixture.hpp"
#include "sound/soundController.hpp"
#include "sound/soundFiles.hpp"

using namespace platform;

namespace {

// 30 frames at 60 per second. The frame counts in the music start tests are worked out from this
// length, so changing it means changing them too.
constexpr float kIntroSeconds = 0.5f;

// A sounds folder with a short file for every effect and the streamed clips.
std::filesystem::path writeSoundSet(const std::string& name, const std::vector<std::string>& leaveOut = {}) {
    const auto dir = wavfixture::freshDir(name);
    // Names in leaveOut are clip names without the extension, such as "hurt_2". They are matched
    // against the effects alone; the streamed clips below are written regardless.
    for (const auto& clip : soundFiles::allEffectClipNames())
        if (std::find(leaveOut.begin(), leaveOut.end(), clip) == leaveOut.end())
            wavfixture::writeSine(dir / "sounds" / (clip + ".wav"), 0.1f);
    for (const char* clip : soundFiles::kStreamed)
        wavfixture::writeSine(dir / "sounds" / (std::string(clip) + ".wav"),
                              std::string(clip) == soundFiles::kIntro ? kIntroSeconds : 1.0f);
    return dir;
}

// Googletest builds a new fixture for each test, so the scene is new each time, while Time, Prefs,
// Random, Resources and the null audio are static and have to be reset by hand.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Prefs::resetInMemory();
        // A fixed seed makes the random file choices repeat from run to run.
        Random::seed(7);
        nullAudio()->clearPlays();
        Resources::setAssetDir(writeSoundSet("sound-controller"));
    }
    // The asset folder setting outlives the fixture, so it must not stay pointed at this test's
    // files.
    void TearDown() override { Resources::setAssetDir({}); }

    // Kept out of SetUp so that a test can swap the asset folder or start a log capture before the
    // files are loaded.
    soundController& make() {
        auto& c = soundFiles::addGameSoundController(scene);
        scene.awakeAll();
        return c;
    }
    // Moves the global clock first and then the scene, both by 1/60 s, so code that reads either
    // one sees the same time pass; 60 calls make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::beginFrame(Time::frameCount() + 1, 1.0f / 60.0f);
            scene.step(1.0f / 60.0f);
        }
    }
    const std::vector<NullAudio::Play>& plays() { return nullAudio()->plays(); }
    // Searches from the newest play backwards, so a clip started several times gives its latest
    // voice. Returns null when the log holds no play of that clip.
    const NullAudio::Voice* voiceOf(const std::string& clip) {
        for (auto it = plays().rbegin(); it != plays().rend(); ++it)
            if (it->clip == clip) return nullAudio()->voice(it->voice);
        return nullptr;
    }

    Scene scene{"sound"};
};

}  // namespace

TEST_F(SoundControllerTest, CreationCountsEveryFileAndLoadsEach) {
    auto& c = make();
    EXPECT_EQ(c.clipCounter, int(soundFiles::allEffectClipNames().size()));
    EXPECT_GE(c.clipCounter, 47);
    ASSERT_NE(c.pool(), nullptr);
    EXPECT_EQ(c.pool()->maxStreams(), c.clipCounter);
    int loaded = 0;
    c.forEachAudioData([&](std::string_view field, int, AudioData& d) {
        // A fatal assertion here leaves just this call of the lambda, and the walk goes on with
        // the next field. Both size checks protect the indexing in the loop below.
        ASSERT_EQ(d.soundIds.size(), d.clipNames.size()) << field;
        ASSERT_EQ(d.clips.size(), d.clipNames.size()) << field;
        for (size_t i = 0; i < d.soundIds.size(); ++i) {
            EXPECT_GT(d.soundIds[i], 0) << field << " " << i;
            EXPECT_NE(d.clips[i], nullptr);
            ++loaded;
        }
    });
    EXPECT_EQ(loaded, c.clipCounter);
    EXPECT_EQ(soundController::getInstance(), &c);
}

TEST_F(SoundControllerTest, MissingFileIsLoggedOnceAndOnlyItStaysSilent) {
    // Replaces the folder from SetUp before make() loads from it.
    Resources::setAssetDir(writeSoundSet("sound-missing", {"hurt_2"}));
    Log::setQuiet(true);
    // Capture begins before creation, so the single expected line covers the loading and the three
    // plays together: playing the missing file must not log it again.
    Log::beginCapture();
    auto& c = make();
    for (int i = 0; i < 3; ++i) c.hurt.play(2);
    Log::endCapture();
    Log::setQuiet(false);
    EXPECT_EQ(std::count_if(Log::captured().begin(), Log::captured().end(),
                            [](const Log::Line& l) { return l.text.find("hurt_2.wav") != std::string::npos; }),
              1);
    EXPECT_TRUE(plays().empty());
    c.hurt.play(1);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "hurt_1");
}

TEST_F(SoundControllerTest, CoinPitchRisesForQuickPickUps) {
    struct Case {
        const char* what;
        std::vector<int> gaps;  // frames before each coin (the first coin has a fresh timer)
        std::vector<float> rates;
    };
    // Each chained coin adds 0.05 to the rate. In the second case the 16-frame gap drops the rate
    // back to 1, and the 15-frame gap after it chains again to 1.05, so the limit lies between 15
    // and 16 frames.
    const Case cases[] = {
        {"6 frames apart", {0, 6, 6}, {1, 1.05f, 1.1f}},
        {"16 frames resets", {0, 6, 16, 15}, {1, 1.05f, 1, 1.05f}},
        {"15 frames still chains", {0, 15}, {1, 1.05f}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        Scene fresh("coins");
        auto& c = soundFiles::addGameSoundController(fresh);
        fresh.awakeAll();
        nullAudio()->clearPlays();
        for (size_t i = 0; i < cs.gaps.size(); ++i) {
            // Steps the scene without moving the global clock, so the gap between coins has to be
            // counted from the step's own delta.
            for (int f = 0; f < cs.gaps[i]; ++f) fresh.step(1.0f / 60.0f);
            c.play_collect_coin(0);
        }
        ASSERT_EQ(plays().size(), cs.rates.size());
        for (size_t i = 0; i < cs.rates.size(); ++i) EXPECT_FLOAT_EQ(plays()[i].rate, cs.rates[i]) << "coin " << i;
    }
}

TEST_F(SoundControllerTest, CoinRateStopsAtThreeAndBadIndicesPlayNothing) {
    auto& c = make();
    // No frame passes between these coins, so the chain never resets: uncapped, the last would
    // reach 1 + 59 * 0.05 = 3.95, and it must play at 3.
    for (int i = 0; i < 60; ++i) c.play_collect_coin(i % 3);
    ASSERT_EQ(plays().size(), 60u);
    EXPECT_FLOAT_EQ(plays().back().rate, 3.0f);
    EXPECT_EQ(plays()[1].clip, "collectCoin_1");
    EXPECT_EQ(plays()[2].clip, "collectCoin_2");

    nullAudio()->clearPlays();
    const float pitch = c.collectCoinPitch;
    for (int bad : {-1, 3, 100}) c.play_collect_coin(bad);
    EXPECT_TRUE(plays().empty());
    // The stored pitch still grows by 0.15 here, past the point where the played rate is capped,
    // so the cap does not apply to the field itself.
    EXPECT_FLOAT_EQ(c.collectCoinPitch, pitch + 3 * 0.05f);  // the chain still counts
}

TEST_F(SoundControllerTest, EffectPlaysGuardTheirFileRange) {
    auto& c = make();
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<std::string> clips;
        float volume;
    };
    // The loud landing asks for 1.5 * 4 / 2.5 = 2.4 and must play at 1. For cannonFlyHigh the
    // metal flag overrides the rider index: 1 with true gives file 3. Cases with no clips never
    // reach the volume check, so their 0 is unused.
    const Case cases[] = {
        {"no files: nothing", [&] { c.monsterE.play(); }, {}, 0},
        {"negative index", [&] { c.hurt.play(-1); }, {}, 0},
        {"index past the files", [&] { c.monsterA.play(2, 1.0f); }, {}, 0},
        {"single file", [&] { c.jump.play(); }, {"jump_0"}, 1},
        {"loud landing clamped", [&] { c.land.play(1.5f * 4.0f / 2.5f); }, {"land_0"}, 1},
        {"quiet landing", [&] { c.land.play(0.3f); }, {"land_0"}, 0.3f},
        {"rider variant", [&] { c.cannonFlyHigh.play(1, false); }, {"cannonFlyHigh_1"}, 1},
        {"metal variant", [&] { c.cannonFlyHigh.play(1, true); }, {"cannonFlyHigh_3"}, 1},
        {"button push", [&] { c.buttonDatas[2].play(); }, {"buttonDatas2_0"}, 1},
        {"unused button entry", [&] { c.buttonDatas[0].play(); }, {}, 0},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        nullAudio()->clearPlays();
        cs.play();
        ASSERT_EQ(plays().size(), cs.clips.size());
        for (size_t i = 0; i < cs.clips.size(); ++i) {
            EXPECT_EQ(plays()[i].clip, cs.clips[i]);
            EXPECT_FLOAT_EQ(plays()[i].volume, cs.volume);
        }
    }
}

TEST_F(SoundControllerTest, RandomChoiceCoversEveryFile) {
    auto& c = make();
    // One slot for each monsterG file, indexed by the file number in the log; it has to grow if
    // the effect gains files.
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) c.monsterG.play();
    for (const auto& p : plays()) ++seen[size_t(p.file)];
    // An even spread would give about 100 plays per file, so half of that leaves ample room for
    // chance.
    for (int n : seen) EXPECT_GT(n, 50);
}

TEST_F(SoundControllerTest, PlayLaterWaitsThenPlays) {
    auto& c = make();
    // 0.25 s is 15 frames. The checks sit at 14 and 16, leaving a frame on either side for
    // rounding.
    c.monsterG.playLater(1, 0.25f);
    frames(14);
    EXPECT_TRUE(plays().empty());
    frames(2);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "monsterG_1");
}

TEST_F(SoundControllerTest, MusicFadeToZeroTakesFourteenFramesAndStops) {
    auto& c = make();
    c.startMusic(false, 0, false);
    frames(3);
    ASSERT_TRUE(c.musicSource->isPlaying());
    c.setMusicVolume(0);
    // Something must be left after 13 frames; the 14th has to land on exactly zero and stop the
    // source as well.
    frames(13);
    EXPECT_TRUE(c.musicSource->isPlaying());
    EXPECT_GT(c.musicCurrentVolume, 0);
    frames(1);
    EXPECT_EQ(c.musicCurrentVolume, 0);
    EXPECT_EQ(c.musicSource->volume(), 0);
    EXPECT_FALSE(c.musicSource->isPlaying());
}

TEST_F(SoundControllerTest, MusicStartWithAndWithoutIntro) {
    struct Case {
        bool intro;
        float wait;
        int silentFrames;       // nothing plays up to here
        const char* firstClip;  // then this plays
        int loopByFrame;        // and the loop by this frame
    };
    // A 0.6 s wait is 36 frames, so silence is checked at 35 and sound by 38. With the intro's 30
    // frames added, the loop is due around frame 66 and is checked at 69.
    const Case cases[] = {
        {false, 0.6f, 35, soundFiles::kLoop, 38},
        {true, 0.0f, 0, soundFiles::kIntro, 32},
        {true, 0.6f, 35, soundFiles::kIntro, 38 + 31},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "intro " << cs.intro << " wait " << cs.wait);
        Scene fresh("music");
        auto& c = soundFiles::addGameSoundController(fresh);
        fresh.awakeAll();
        nullAudio()->clearPlays();
        auto run = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Time::beginFrame(Time::frameCount() + 1, 1.0f / 60.0f);
                fresh.step(1.0f / 60.0f);
            }
        };
        c.startMusic(cs.intro, cs.wait, false);
        run(cs.silentFrames);
        // With no wait this runs before the first step, so even an immediate start must not sound
        // until a frame has passed.
        EXPECT_FALSE(c.musicSource->isPlaying());
        run(3);
        ASSERT_FALSE(plays().empty());
        EXPECT_EQ(plays()[0].clip, cs.firstClip);
        run(cs.loopByFrame - cs.silentFrames - 3);
        ASSERT_TRUE(c.musicSource->isPlaying());
        EXPECT_EQ(c.musicSource->clip()->name(), soundFiles::kLoop);
        EXPECT_TRUE(c.musicSource->loop());
        EXPECT_EQ(c.musicSource->pitch(), 1.0f);
        // Five seconds is several times the length of the one-second loop file, so a clip that did
        // not repeat would have ended.
        run(300);  // the loop keeps going
        EXPECT_TRUE(c.musicSource->isPlaying());
        EXPECT_EQ(c.musicSource->clip()->name(), soundFiles::kLoop);
    }
}

TEST_F(SoundControllerTest, NewMusicStartCancelsTheOldPendingLoop) {
    auto& c = make();
    c.startMusic(true, 0, false);  // loop due after the 0.5 s intro
    frames(10);
    c.startMusic(true, 0.5f, false);  // a new intro at 0.5 s, its loop at 1 s
    // Drops the first intro from the log. Counted from the first start, its loop was due at frame
    // 30; the new intro is due at 40 and the new loop at 70. The checks fall at frames 60 and 85.
    nullAudio()->clearPlays();
    frames(50);  // past where the first loop was due
    for (const auto& p : plays()) EXPECT_NE(p.clip, soundFiles::kLoop);
    ASSERT_FALSE(plays().empty());
    EXPECT_EQ(plays().back().clip, soundFiles::kIntro);
    frames(25);
    EXPECT_EQ(plays().back().clip, soundFiles::kLoop);
}

TEST_F(SoundControllerTest, StoredSettingScalesTheMusic) {
    struct Case {
        bool stored;
        float value;
        float want;
    };
    // With nothing stored the music plays at 0.25. A stored 0 is kept as silence and not taken for
    // a missing value, while 4 and -1 are clamped to 1 and 0.
    for (const Case& cs :
         {Case{false, 0, 0.25f}, Case{true, 0.8f, 0.8f}, Case{true, 0, 0}, Case{true, 4, 1}, Case{true, -1, 0}}) {
        SCOPED_TRACE(cs.want);
        Prefs::resetInMemory();
        if (cs.stored) Prefs::setFloat("musicSettingsVolume", cs.value);
        Scene fresh("settings");
        auto& c = soundFiles::addGameSoundController(fresh);
        fresh.awakeAll();
        c.startMusic(false, 0, false);
        fresh.step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(c.musicSource->volume(), cs.want);
    }
    Prefs::resetInMemory();
    auto& c = make();
    // The change must be saved and reach the source at once, with no frame stepped.
    c.updateMusicSettingsVolume(0.6f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("musicSettingsVolume"), 0.6f);
    EXPECT_FLOAT_EQ(c.musicSource->volume(), 0.6f);
    EXPECT_FLOAT_EQ(soundController::getMusicSettingsVolumeSaved(), 0.6f);
}

// Off mutes the sources and keeps new effects out of the pool, so the game is
// silent; on brings both back.
TEST_F(SoundControllerTest, GlobalSwitchSilencesSourcesAndNewEffects) {
    auto& c = make();
    c.startMusic(false, 0, false);
    c.play_bgCopter();
    c.setMonsterDVolume(0.5f);
    frames(40);
    c.globalSwitch(false);
    EXPECT_FALSE(c.isOn());
    // The log is counted, not cleared, because voiceOf needs the earlier entries to find the
    // voices of the running loops.
    const size_t before = plays().size();
    c.jump.play();
    c.play_collect_coin(0);
    EXPECT_EQ(plays().size(), before);
    for (AudioSource* s : {c.musicSource, c.bgSource, c.monsterDSource, c.effectsSource}) {
        EXPECT_TRUE(s->mute());
        // A source that is not playing may have no voice to look up, so for it the mute flag is
        // the whole check.
        if (s->isPlaying()) {
            ASSERT_NE(voiceOf(s->clip()->name()), nullptr);
            EXPECT_EQ(voiceOf(s->clip()->name())->left, 0.0f);
        }
    }
    EXPECT_TRUE(c.musicSource->isPlaying());  // silent, not stopped
    c.globalSwitch(true);
    EXPECT_TRUE(c.isOn());
    ASSERT_NE(voiceOf(soundFiles::kLoop), nullptr);
    EXPECT_GT(voiceOf(soundFiles::kLoop)->left, 0.0f);
    c.jump.play();
    // The jump is the one new entry, so switching on brought the loops back without starting them
    // again.
    ASSERT_EQ(plays().size(), before + 1);
    EXPECT_EQ(plays().back().clip, "jump_0");
    EXPECT_EQ(nullAudio()->voice(plays().back().voice)->left, 1.0f);  // heard
}

TEST_F(SoundControllerTest, MonsterHumGlidesToItsTargetAndStopsAtZero) {
    auto& c = make();
    c.setMonsterDVolume(0.1f);
    EXPECT_TRUE(c.monsterDSource->isPlaying());
    frames(6);
    // The hum moves 0.016 per frame: six frames give 0.096, and a seventh full step would give
    // 0.112, so it must stop at 0.1. On the way down 0.004 is left after six frames, and the
    // seventh ends the sound.
    EXPECT_FLOAT_EQ(c.monsterDSource->volume(), 0.096f);
    frames(1);
    EXPECT_EQ(c.monsterDSource->volume(), 0.1f);  // does not pass the target
    frames(10);
    EXPECT_EQ(c.monsterDSource->volume(), 0.1f);
    c.setMonsterDVolume(0);
    frames(6);
    EXPECT_TRUE(c.monsterDSource->isPlaying());
    frames(1);
    EXPECT_EQ(c.monsterDSource->volume(), 0.0f);
    EXPECT_FALSE(c.monsterDSource->isPlaying());
}

TEST_F(SoundControllerTest, BackgroundLoopGlidesAndFollowsTheCoursePause) {
    auto& c = make();
    c.play_bgMagnet();
    EXPECT_EQ(c.bgSource->clip()->name(), soundFiles::kMagnet);
    frames(13);
    // This is 13 steps of 0.075; the 14th would reach 1.05 and is held at 1.
    EXPECT_FLOAT_EQ(c.bgSource->volume(), 0.975f);
    frames(1);
    EXPECT_EQ(c.bgSource->volume(), 1.0f);
    c.pauseAll();
    // The same 14 frames lead back to zero, but unlike the music fade and the monster hum,
    // reaching zero through a pause leaves the source running.
    frames(14);
    EXPECT_EQ(c.bgSource->volume(), 0.0f);
    EXPECT_TRUE(c.bgSource->isPlaying());  // faded, still running
    c.unPauseAll();
    frames(14);
    EXPECT_EQ(c.bgSource->volume(), 1.0f);
    c.stop_bg();
    EXPECT_FALSE(c.bgSource->isPlaying());
}

TEST_F(SoundControllerTest, ReturningFromBackgroundFadesTheMusicIn) {
    struct Case {
        bool gameCamera;
        float volumeRightAfter;
        int framesToFull;
    };
    // With the game camera on, the music returns from silence and is full at frame 63, not 62,
    // which fits a step of 0.016: 0.992, then 1.008 held at 1. With it off, the volume is back at
    // once.
    for (const Case& cs : {Case{true, 0, 63}, Case{false, 0.25f, 0}}) {
        SCOPED_TRACE(cs.gameCamera);
        Scene fresh("pause");
        auto& c = soundFiles::addGameSoundController(fresh);
        fresh.awakeAll();
        c.gameCameraEnabled = cs.gameCamera;
        c.setMusicVolumeImmediately(1);
        fresh.notifyApplicationPause(true);
        fresh.notifyApplicationPause(false);
        EXPECT_FLOAT_EQ(c.musicSource->volume(), cs.volumeRightAfter);
        for (int i = 0; i + 1 < cs.framesToFull; ++i) fresh.step(1.0f / 60.0f);
        if (cs.framesToFull > 0) {
            EXPECT_LT(c.musicCurrentVolume, 1.0f);
        }
        fresh.step(1.0f / 60.0f);
        EXPECT_EQ(c.musicCurrentVolume, 1.0f);
        // Full music volume times the default setting of 0.25.
        EXPECT_FLOAT_EQ(c.musicSource->volume(), 0.25f);
    }
}

TEST_F(SoundControllerTest, PauseNoticeFollowsTheGameCameraItIsHanded) {
    for (bool cameraOn : {true, false}) {
        SCOPED_TRACE(cameraOn);
        Scene fresh("flow");
        auto& cam = fresh.createObject("gameCamera").addComponent<Camera>();
        cam.setEnabled(cameraOn);
        auto& c = soundFiles::addGameSoundController(fresh);
        c.gameCamera = &cam;
        fresh.awakeAll();
        // Set to the opposite of the camera, so the test fails if the flag is used while a camera
        // is present.
        c.gameCameraEnabled = !cameraOn;  // the camera decides, not the stand-in flag
        c.setMusicVolumeImmediately(1);
        fresh.notifyApplicationPause(true);
        fresh.notifyApplicationPause(false);
        EXPECT_FLOAT_EQ(c.musicSource->volume(), cameraOn ? 0.0f : 0.25f);
        // The target is 1 in both cases: with the camera on, the silence is the start of a fade
        // back up, not a stop.
        EXPECT_FLOAT_EQ(c.musicTargetVolume, 1.0f);
    }
}

TEST(SoundControllerMath, MapClampsToTheTargetRange) {
    struct Case {
        float x, want;
    };
    // Maps 0..2 onto 10..20, so 1 gives 10 + 1 / 2 * 10 = 15, and inputs outside 0..2 stick to the
    // nearer end.
    for (const Case& c : {Case{-5, 10}, Case{0, 10}, Case{1, 15}, Case{2, 20}, Case{9, 20}})
        EXPECT_FLOAT_EQ(soundController::map(c.x, 0, 2, 10, 20), c.want) << c.x;
}
