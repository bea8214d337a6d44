/*
 * Funnels the overloads that play at once into one bounds-checked call on the controller's pool,
 * at full volume unless the caller gives one. Stop, pause and resume go to the optional source
 * instead, not to the pool.
 */
#include "sound/AudioData.hpp"

#include "platform/AudioSource.hpp"
#include "platform/Random.hpp"
#include "platform/SoundPool.hpp"
#include "sound/soundController.hpp"

void AudioData::play() { play(1.0f); }

void AudioData::play(float volume) {
    // An effect without files has nothing to choose from: stay silent.
    const int n = int(clips.size());
    if (n == 0) return;
    const int clipIndex = n == 1 ? 0 : platform::Random::range(0, n);
    play(clipIndex, volume);
}

void AudioData::play(int clipIndex) { play(clipIndex, 1.0f); }

void AudioData::play(int clipIndex, float volume) {
    if (clipIndex < 0 || clipIndex >= int(soundIds.size()) || !mySoundController || !mySoundController->effectsOn)
        return;
    if (platform::SoundPool* pool = mySoundController->pool())
        pool->play(soundIds[size_t(clipIndex)], volume, -1, 1, 0, 1);
}

// With metalPower the rider's index is ignored; an effect with fewer than four ids then stays
// silent, because index 3 fails the range check.
void AudioData::play(int inPlayerType, bool metalPower) { play(metalPower ? 3 : inPlayerType); }

void AudioData::playLater(int clipIndex, float waitingTime) {
    soundController* c = mySoundController ? mySoundController : soundController::getInstance();
    if (c) c->playWithWaitingTime(*this, clipIndex, waitingTime);
}

void AudioData::stop() {
    if (source) source->stop();
}

void AudioData::pause() {
    if (source) source->pause();
}

void AudioData::unPause() {
    if (!source) return;
    // A source that isn't paused is started with play() instead.
    if (source->isPaused())
        source->unPause();
    else
        source->play();
}
