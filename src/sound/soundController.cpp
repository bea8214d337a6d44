#include "sound/soundController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/App.hpp"
#include "platform/AudioClip.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SoundPool.hpp"

using platform::AudioSource;

namespace {

// Moves current towards target by step without passing it.
float stepTowards(float current, float target, float step) {
    if (current < target) return std::min(current + step, target);
    if (current > target) return std::max(current - step, target);
    return current;
}

std::string traceName(std::string_view field, int arrayIndex) {
    std::string n(field);
    if (arrayIndex >= 0) n += "[" + std::to_string(arrayIndex) + "]";
    return n;
}

}  // namespace

soundController::soundController() = default;

soundController::~soundController() {
    if (_instance == this) _instance = nullptr;
}

soundController* soundController::getInstance() {
    if (_instance) return _instance;
    if (platform::Scene* s = platform::App::instance().scene()) _instance = s->find<soundController>();
    if (!_instance) platform::Log::error("soundController.getInstance: no sound controller in the scene");
    return _instance;
}

void soundController::awake() {
    if (!_instance) _instance = this;
    musicCurrentVolume = 0;
    musicTargetVolume = 0;
    musicSettingsVolume = getMusicSettingsVolumeSaved();
    monsterDVolumeTarget = 0;
    clipCounter = 0;
    musicLoops_ = musicSource ? musicSource->loop() : true;

    // One stream per file over every effect.
    forEachAudioData([&](std::string_view name, int, AudioData& d) {
        if (debug) platform::Log::debug("iterating: " + std::string(name));
        clipCounter += int(d.clipNames.size());
    });
    pool_ = std::make_unique<platform::SoundPool>(clipCounter);

    // Load each file; a missing or damaged one is logged by the pool and keeps
    // id 0, so that file (and only it) stays silent.
    forEachAudioData([&](std::string_view name, int arrayIndex, AudioData& d) {
        d.mySoundController = this;
        d.soundIds.assign(d.clipNames.size(), 0);
        d.clips.assign(d.clipNames.size(), nullptr);
        const std::string label = traceName(name, arrayIndex);
        for (size_t i = 0; i < d.clipNames.size(); ++i) {
            const int id = pool_->load(platform::Resources::soundPath(d.clipNames[i]), label, int(i));
            d.soundIds[i] = id;
            d.clips[i] = pool_->clip(id);
        }
    });
}

void soundController::play_collect_coin(int coinIndex) {
    float rate = 1;
    if (timeSinceLastCollectedCoin < kCoinChainTime) {
        collectCoinPitch += kCoinPitchStep;
        rate = std::clamp(collectCoinPitch, 1.0f, kMaxCoinRate);
    } else {
        collectCoinPitch = 1;
    }
    if (effectsOn && coinIndex >= 0 && coinIndex < int(collectCoin.soundIds.size()) && pool_)
        pool_->play(collectCoin.soundIds[size_t(coinIndex)], 1, -1, 1, 0, rate);
    timeSinceLastCollectedCoin = 0;
}

float soundController::map(float x, float minValue, float maxValue, float minTarget, float maxTarget) {
    float t;
    if (x < minValue)
        t = 0;
    else if (x > maxValue)
        t = 1;
    else
        t = (x - minValue) / (maxValue - minValue);
    return minTarget + (maxTarget - minTarget) * t;
}

void soundController::setMusicVolume(float volume) { setMusicVolume(volume, 0.075f); }

void soundController::setMusicVolume(float volume, float step) {
    musicTargetVolume = volume;
    musicVolumeStep = step;
}

void soundController::setMusicVolumeImmediately(float volume) {
    musicTargetVolume = volume;
    musicCurrentVolume = volume;
    updateMusicSourceVolume();
}

void soundController::updateMusicSourceVolume() {
    if (musicSource) musicSource->setVolume(musicSettingsVolume * musicCurrentVolume);
}

float soundController::getMusicSettingsVolumeSaved() {
    // A stored value outside 0..1 (a damaged or hand-edited file) is clamped.
    float v = platform::Prefs::getFloat(kSettingsKey, kDefaultSettingsVolume);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : kDefaultSettingsVolume;
}

void soundController::updateMusicSettingsVolume(float volume) {
    platform::Prefs::setFloat(kSettingsKey, volume);
    platform::Prefs::save();
    musicSettingsVolume = volume;
    if (musicSource) musicSource->setVolume(volume);
}

void soundController::setMusicPitch(float pitch) {
    if (musicSource) musicSource->setPitch(pitch);
}

void soundController::startMusic(bool doIntro, float waitTime, bool /*forceTurnOnMusicVolume*/) {
    // A newer start replaces any older one still waiting, so an old loop never
    // cuts into the new intro.
    auto& routines = scene().routines();
    routines.cancel(musicStartRoutine_);
    routines.cancel(loopRoutine_);
    loopRoutine_ = 0;
    if (musicSource) {
        musicSource->stop();
        musicSource->setIgnoreListenerVolume(true);
    }
    musicStartRoutine_ = routines.after(*this, waitTime, [this, doIntro] {
        musicStartRoutine_ = 0;
        float wait = 0;
        if (musicSource) {
            musicSource->stop();
            musicSource->setPitch(1);
        }
        musicTargetVolume = musicCurrentVolume = 1;
        updateMusicSourceVolume();
        if (musicSource) {
            musicSource->setIgnoreListenerVolume(true);
            if (doIntro && introClip) {
                // The intro plays once; the source's loop setting applies to the loop clip.
                musicSource->setLoop(false);
                musicSource->setClip(introClip);
                musicSource->play();
                // The loop is handed over a little before the intro ends and
                // queued behind it, so frame timing cannot leave a gap.
                wait = std::max(0.0f, introClip->length() - kLoopLead);
            }
        }
        playLoop(wait);
    });
}

void soundController::playLoop(float waitTime) {
    // One loop start pending at a time: a newer one replaces it.
    scene().routines().cancel(loopRoutine_);
    loopRoutine_ = scene().routines().after(*this, waitTime, [this] {
        loopRoutine_ = 0;
        if (!musicSource || !loopClip) return;
        // Queued behind the intro when it still plays, so the loop follows it
        // sample-exactly; the loop setting then applies to the loop clip only.
        musicSource->playAfterCurrent(loopClip);
        musicSource->setLoop(musicLoops_);
    });
}

void soundController::playBackground(const std::shared_ptr<const platform::AudioClip>& clip) {
    if (bgSource && clip) {
        bgSource->setClip(clip);
        bgSource->play();
    }
    bgTargetVolume = 1;
}

void soundController::play_bgCopter() { playBackground(bg_copter); }
void soundController::play_bgMagnet() { playBackground(bg_magnet); }

void soundController::stop_bg() {
    if (bgSource) bgSource->stop();
}
void soundController::turnOffBG() { stop_bg(); }
void soundController::setBgVolume(float volume) { bgTargetVolume = volume; }

void soundController::pauseAll() {
    oldBGVolume = bgTargetVolume;
    bgTargetVolume = 0;
}

void soundController::unPauseAll() { bgTargetVolume = oldBGVolume; }

void soundController::setMonsterDVolume(float volume) {
    if (volume > 0 && monsterDSource && !monsterDSource->isPlaying()) monsterDSource->play();
    monsterDVolumeTarget = volume;
}

bool soundController::isOn() const { return musicSource && !musicSource->mute(); }

void soundController::globalSwitch(bool offOn) {
    // Off also keeps new effects out of the sound pool (those already playing
    // finish), so switching the sound off silences the game, not just its music.
    effectsOn = offOn;
    const bool mute = !offOn;
    for (AudioSource* s : {musicSource, effectsSource, bgSource, monsterDSource, collectCoin.source})
        if (s) s->setMute(mute);
}

void soundController::playWithWaitingTime(AudioData& data, int clipIndex, float waitingTime) {
    scene().routines().after(*this, waitingTime, [&data, clipIndex] { data.play(clipIndex, 1.0f); });
}

void soundController::update() {
    timeSinceLastCollectedCoin += kFrameStep;

    // Music glide; the source stops once it has faded out.
    if (musicCurrentVolume != musicTargetVolume) {
        const bool fading = musicCurrentVolume > musicTargetVolume;
        musicCurrentVolume = stepTowards(musicCurrentVolume, musicTargetVolume, musicVolumeStep);
        if (fading && musicCurrentVolume <= 0 && musicSource) musicSource->stop();
        updateMusicSourceVolume();
    }

    // Monster hum glide, on the source's own volume.
    if (monsterDSource) {
        float v = stepTowards(monsterDSource->volume(), monsterDVolumeTarget, kFrameStep);
        if (v <= 0) {
            monsterDSource->stop();
            v = 0;
        }
        monsterDSource->setVolume(v);
    }

    // Background loop glide.
    bgCurrentVolume = stepTowards(bgCurrentVolume, bgTargetVolume, bgVolumeStep);
    if (bgSource) bgSource->setVolume(bgCurrentVolume);
}

bool soundController::gameViewShowing() const { return gameCamera ? gameCamera->enabled() : gameCameraEnabled; }

void soundController::onApplicationPause(bool goingToBackground) {
    if (!gameViewShowing()) return;
    if (goingToBackground) {
        oldMusicVolume = musicTargetVolume;
    } else {
        // Back from the background: fade the music in from silence.
        musicTargetVolume = 0;
        musicCurrentVolume = 0;
        updateMusicSourceVolume();
        musicVolumeStep = kFrameStep;
        musicTargetVolume = oldMusicVolume;
    }
}
