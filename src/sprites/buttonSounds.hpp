#pragma once
// The push and release sounds every button starts with: entries of the sound
// controller's button list. Absent (null) in scenes without a sound controller.
class AudioData;  // the sound controller's sound entries

namespace game {

inline constexpr int kButtonDownSound = 2;
inline constexpr int kButtonUpSound = 3;

/// Entry `index` of the live sound controller's button sounds, or null.
AudioData* defaultButtonSound(int index);

}  // namespace game
