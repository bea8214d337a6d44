#pragma once
// A named list of atlas frames with optional per-frame event numbers, and the
// play-head rule for each playMode.
#include <cstdint>
#include <string>
#include <vector>

#include "sprites/packerSpriteDef.hpp"
#include "sprites/playMode.hpp"

namespace game {

class movieClip {
public:
    std::string clipName;
    /// Atlas image name pattern; every "#" stands for the frame number.
    std::string imageFileName;
    /// Frame numbers in playing order.
    std::vector<int32_t> frames;
    /// Event number per frame position (> 0 = event); may be shorter than frames.
    std::vector<int32_t> eventInts;
    /// One definition per frame position, built by setDefs().
    std::vector<packerSpriteDef> defs;
    int32_t framesPerSeconds = 30;
    /// Frame positions advanced per frame step (the game steps at 60 per second).
    float framesPadding = 1;

    /// Moves the play head f for one frame step; true when the clip came to its end.
    bool increment(float& f, playMode mode) const;

    /// Builds defs from the current atlas (an empty frame list becomes frame 0),
    /// raises biggestRadius to the largest radius seen, sets framesPadding.
    void setDefs(float& biggestRadius);
    void setDefs();

    /// imageFileName with "#" replaced by the decimal frame number.
    std::string imageNameOf(int32_t frame) const;
};

}  // namespace game
