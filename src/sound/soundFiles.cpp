#include "sound/soundFiles.hpp"

#include <string>

#include "platform/AudioClip.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "sound/soundController.hpp"

namespace soundFiles {

namespace {

// Files per effect field; fields not listed have one file, except these
// which are never played and have none.
struct Count {
    std::string_view field;
    int files;
};
constexpr Count kCounts[] = {
    {"collectCoin", 3},                                          // coin, big coin, giant coin
    {"cannonFlyHigh", 4}, {"hurt", 4},      {"collectItem", 4},  // one per rider, then the metal ball
    {"monsterA", 2},                                             // appears, throws
    {"monsterG", 3},                                             // snaps, misses, bites the metal ball
    {"dialog", 2},                                               // appears, leaves
    {"monsterE", 0},      {"countdown", 0},
};

// Button entries with a file: 2 push, 3 release, 5 purchase done, 6 ball chosen.
constexpr bool kButtonHasFile[kButtonEntries] = {false, false, true, true, false, true, true};

std::shared_ptr<const platform::AudioClip> loadStreamed(const char* name) {
    return platform::AudioClip::load(platform::Resources::soundPath(name));  // logs a missing file
}

platform::AudioSource& makeSource(platform::Scene& scene, const char* name, bool loop) {
    auto& src = scene.createObject(name).addComponent<platform::AudioSource>();
    src.setLoop(loop);
    src.setVolume(0);  // the controller's glides raise it
    return src;
}

}  // namespace

std::vector<std::string> effectClipNames(std::string_view field, int arrayIndex) {
    std::string base(field);
    int files = 1;
    if (field == "buttonDatas") {
        const bool has = arrayIndex >= 0 && arrayIndex < kButtonEntries && kButtonHasFile[arrayIndex];
        files = has ? 1 : 0;
        base += std::to_string(arrayIndex);
    } else {
        for (const Count& c : kCounts)
            if (c.field == field) files = c.files;
    }
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) names.push_back(base + "_" + std::to_string(i));
    return names;
}

void assignEffectFiles(soundController& controller) {
    controller.buttonDatas.resize(kButtonEntries);
    controller.forEachAudioData(
        [](std::string_view field, int arrayIndex, AudioData& d) { d.clipNames = effectClipNames(field, arrayIndex); });
}

std::vector<std::string> allEffectClipNames() {
    soundController c;
    assignEffectFiles(c);
    std::vector<std::string> names;
    c.forEachAudioData([&](std::string_view, int, AudioData& d) {
        names.insert(names.end(), d.clipNames.begin(), d.clipNames.end());
    });
    return names;
}

void setUpSources(soundController& c, platform::Scene& scene) {
    c.musicSource = &makeSource(scene, "musicSource", true);
    c.bgSource = &makeSource(scene, "bgSource", true);
    c.monsterDSource = &makeSource(scene, "monsterDSource", true);
    c.effectsSource = &makeSource(scene, "effectsSource", false);
    c.introClip = loadStreamed(kIntro);
    c.loopClip = loadStreamed(kLoop);
    c.bg_copter = loadStreamed(kCopter);
    c.bg_magnet = loadStreamed(kMagnet);
    c.monsterDSource->setClip(loadStreamed(kMonsterHum));
}

soundController& addGameSoundController(platform::Scene& scene) {
    auto& c = scene.createObject("soundController").addComponent<soundController>();
    assignEffectFiles(c);
    setUpSources(c, scene);
    return c;
}

}  // namespace soundFiles
