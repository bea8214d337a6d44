#pragma once
// The one scene component that owns all sound.
//
// Short effects go through a SoundPool: each AudioData field names its files,
// which are counted and loaded at creation (awake) into a pool with one stream
// per file. Longer sounds use audio sources set up in the scene: the music
// (intro, then loop, with a gliding volume scaled by the stored setting), the
// power-up background loop and the monster hum, each with its own glide.
//
// Steps: awake() builds the pool; update() runs the glides every frame, also
// while the course is paused. The application-pause notice only acts while the
// game view shows: the game camera the scene hands over is enabled (or, in a
// scene without one, `gameCameraEnabled` is set).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Routines.hpp"
#include "sound/AudioData.hpp"

namespace platform {
class AudioClip;
class AudioSource;
class Camera;
class SoundPool;
}  // namespace platform

class soundController : public platform::Component {
public:
    static constexpr const char* kSettingsKey = "musicSettingsVolume";
    static constexpr float kDefaultSettingsVolume = 0.25f;
    static constexpr float kFrameStep = 0.016f;  ///< the game's fixed per-frame time unit
    static constexpr float kCoinChainTime = 0.25f;
    static constexpr float kCoinPitchStep = 0.05f;
    static constexpr float kMaxCoinRate = 3.0f;
    static constexpr float kLoopLead = 0.1f;  ///< seconds before the intro's end the loop is queued

    soundController();
    ~soundController() override;

    /// The live instance (cached; else the current scene's); logs an error when none exists.
    static soundController* getInstance();
    static void clearInstance() { _instance = nullptr; }

    // ---- Effects, in declaration order (the creation walk follows it) ----
    AudioData collectCoin;
    std::vector<AudioData> buttonDatas;
    AudioData cannon, cannonFlyHigh, jump, djump, land, land_metal, jump_metal, djump_metal, kill, metal_kill, heart,
        hurt, monsterA, monsterB, monsterC, monsterD, monsterE, monsterF, monsterG, dimming, shrinking, dialog, pause,
        collectItem, collectMetal, died_A, died_B, invisible, countdown;

    float timeSinceLastCollectedCoin = 100;
    std::shared_ptr<const platform::AudioClip> introClip, loopClip;
    std::shared_ptr<const platform::AudioClip> bg_copter, bg_magnet;
    float oldBGVolume = 0;
    float oldCountdownTime = -1;
    platform::AudioSource* monsterDSource = nullptr;
    platform::AudioSource* musicSource = nullptr;
    platform::AudioSource* effectsSource = nullptr;
    platform::AudioSource* bgSource = nullptr;
    float monsterDVolumeTarget = 0;
    int countdownSteamId = 0;
    float oldMusicVolume = 1;
    float musicTargetVolume = 0;
    float musicCurrentVolume = 0;
    float musicSettingsVolume = kDefaultSettingsVolume;
    float musicVolumeStep = 0.075f;
    float collectCoinPitch = 1;
    int coinSoundId = 0;
    int clipCounter = 0;
    bool debug = false;
    float bgTargetVolume = 0;
    float bgCurrentVolume = 0;
    float bgVolumeStep = 0.075f;

    /// The game camera, handed by the scene: the application-pause notice acts
    /// only while it is enabled.
    platform::Camera* gameCamera = nullptr;
    /// Stands in for the game camera's state in scenes without one (the
    /// sandbox, tests). Gates the application-pause notice there.
    bool gameCameraEnabled = false;

    /// Calls fn(fieldName, arrayIndex, entry) for every AudioData in declaration order;
    /// arrayIndex is the element's index in an array field, −1 for a plain field.
    template <class Fn>
    void forEachAudioData(Fn&& fn);

    // ---- Operations ----
    void play_collect_coin(int coinIndex);
    static float map(float x, float minValue, float maxValue, float minTarget, float maxTarget);

    void setMusicVolume(float volume);
    void setMusicVolume(float volume, float step);
    void setMusicVolumeImmediately(float volume);
    void updateMusicSourceVolume();
    static float getMusicSettingsVolumeSaved();
    void updateMusicSettingsVolume(float volume);
    void setMusicPitch(float pitch);

    /// Timed routine: stops the music, waits waitTime, then plays the intro (when
    /// doIntro) followed by the loop. Cancels any music start or loop still pending.
    void startMusic(bool doIntro, float waitTime, bool forceTurnOnMusicVolume);
    /// Timed routine: after waitTime the music source plays the loop clip.
    void playLoop(float waitTime);

    void play_bgCopter();
    void play_bgMagnet();
    void stop_bg();
    void turnOffBG();
    void setBgVolume(float volume);
    void pauseAll();
    void unPauseAll();

    void setMonsterDVolume(float volume);
    bool isOn() const;
    /// Effects are handed to the sound pool; false while the global switch is off.
    bool effectsOn = true;
    /// Mutes (false) or unmutes the audio sources; sounds in the pool play on.
    void globalSwitch(bool offOn);
    void countdownStop() {}
    void countdownPlay() {}

    /// Timed routine behind AudioData::playLater.
    void playWithWaitingTime(AudioData& data, int clipIndex, float waitingTime);

    platform::SoundPool* pool() { return pool_.get(); }

    void update() override;
    void onApplicationPause(bool goingToBackground) override;

protected:
    void awake() override;

private:
    /// The game camera is on; gameCameraEnabled when there is none.
    bool gameViewShowing() const;
    void playBackground(const std::shared_ptr<const platform::AudioClip>& clip);

    static inline soundController* _instance = nullptr;
    std::unique_ptr<platform::SoundPool> pool_;
    platform::Routines::Id musicStartRoutine_ = 0;
    platform::Routines::Id loopRoutine_ = 0;
    bool musicLoops_ = true;  ///< the music source's loop setting from the scene
};

template <class Fn>
void soundController::forEachAudioData(Fn&& fn) {
    fn(std::string_view("collectCoin"), -1, collectCoin);
    for (size_t i = 0; i < buttonDatas.size(); ++i) fn(std::string_view("buttonDatas"), int(i), buttonDatas[i]);
    struct Field {
        const char* name;
        AudioData soundController::*member;
    };
    static constexpr Field kFields[] = {
        {"cannon", &soundController::cannon},
        {"cannonFlyHigh", &soundController::cannonFlyHigh},
        {"jump", &soundController::jump},
        {"djump", &soundController::djump},
        {"land", &soundController::land},
        {"land_metal", &soundController::land_metal},
        {"jump_metal", &soundController::jump_metal},
        {"djump_metal", &soundController::djump_metal},
        {"kill", &soundController::kill},
        {"metal_kill", &soundController::metal_kill},
        {"heart", &soundController::heart},
        {"hurt", &soundController::hurt},
        {"monsterA", &soundController::monsterA},
        {"monsterB", &soundController::monsterB},
        {"monsterC", &soundController::monsterC},
        {"monsterD", &soundController::monsterD},
        {"monsterE", &soundController::monsterE},
        {"monsterF", &soundController::monsterF},
        {"monsterG", &soundController::monsterG},
        {"dimming", &soundController::dimming},
        {"shrinking", &soundController::shrinking},
        {"dialog", &soundController::dialog},
        {"pause", &soundController::pause},
        {"collectItem", &soundController::collectItem},
        {"collectMetal", &soundController::collectMetal},
        {"died_A", &soundController::died_A},
        {"died_B", &soundController::died_B},
        {"invisible", &soundController::invisible},
        {"countdown", &soundController::countdown},
    };
    for (const Field& f : kFields) fn(std::string_view(f.name), -1, this->*f.member);
}
