#pragma once
// The game's sound data: which files each effect plays and which clips the
// audio sources play. A file name is the clip name; the file is
// "<clipName>.wav" in the sounds asset folder.
//
// Naming rule: the field name and the file index ("jump_0", "hurt_0" .. "hurt_3");
// entries of the button list add the entry number ("buttonDatas2_0" push,
// "buttonDatas3_0" release, "buttonDatas5_0" purchase, "buttonDatas6_0" ball chosen).
#include <string>
#include <string_view>
#include <vector>

class soundController;
namespace platform {
class Scene;
}

namespace soundFiles {

/// The number of entries of the button sound list (entries 2, 3, 5, 6 have files).
inline constexpr int kButtonEntries = 7;

/// Clip names of one effect field (arrayIndex: entry of an array field, else −1).
std::vector<std::string> effectClipNames(std::string_view field, int arrayIndex);

/// The streamed clips played by the audio sources.
inline constexpr const char* kIntro = "music_intro";
inline constexpr const char* kLoop = "music_loop";
inline constexpr const char* kCopter = "bg_copter";
inline constexpr const char* kMagnet = "bg_magnet";
inline constexpr const char* kMonsterHum = "monsterD_loop";
inline constexpr const char* kStreamed[] = {kIntro, kLoop, kCopter, kMagnet, kMonsterHum};

/// Every effect file name in the controller's creation order.
std::vector<std::string> allEffectClipNames();

/// Fills every effect's file names (before the controller's creation step).
void assignEffectFiles(soundController& controller);

/// Gives the controller its audio sources (objects made in `scene`, with their
/// loop and volume settings) and loads the streamed clips. Missing files are
/// logged and leave that sound silent.
void setUpSources(soundController& controller, platform::Scene& scene);

/// Adds the sound controller object to a scene with all of the game's sound data.
soundController& addGameSoundController(platform::Scene& scene);

}  // namespace soundFiles
