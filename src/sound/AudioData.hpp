#pragma once
// One sound effect: the files it may play (one is picked at random, or by
// index for per-rider variants), their ids in the controller's sound pool and
// an optional audio source for stop / pause / resume. Configured in the scene;
// the controller loads the files at its creation.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

class soundController;

class AudioData {
public:
    std::vector<int> soundIds;                                      ///< pool ids, one per file (0: file missing)
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;  ///< loaded clips, parallel to clipNames
    std::vector<std::string> clipNames;                             ///< file names without ".wav"
    platform::AudioSource* source = nullptr;                        ///< optional
    soundController* mySoundController = nullptr;                   ///< set when the files are loaded

    AudioData() = default;
    AudioData(std::initializer_list<std::string> names) : clipNames(names) {}

    /// A random file (file 0 when there is one) at full volume.
    void play();
    /// A random file at the given volume; nothing when the effect has no files.
    void play(float volume);
    void play(int clipIndex);
    /// One file by index; nothing unless 0 <= clipIndex < the number of ids.
    void play(int clipIndex, float volume);
    /// The rider's variant: file inPlayerType, or file 3 for a metal ball.
    void play(int inPlayerType, bool metalPower);
    /// Plays file clipIndex after waitingTime seconds (a routine of the controller).
    void playLater(int clipIndex, float waitingTime);

    void stop();
    void pause();
    void unPause();
};
