/*
 * Moves a play head through a clip's frame positions and builds one definition per position.
 * setDefs has to run first: it gives an empty frame list its one entry, without which increment
 * does nothing, and derives the step width from framesPerSeconds.
 */
#include "sprites/movieClip.hpp"

#include <algorithm>
#include <cmath>

namespace game {

bool movieClip::increment(float& f, playMode mode) const {
    const int n = int(frames.size());
    if (n == 0) return false;  // definitions not built yet: nothing to move through
    const float p = framesPadding;
    switch (mode) {
        case playMode::repeat:
            // The overshoot is kept: with 4 frames and a step of 0.5, 3.75 wraps to 0.25, not 0.
            f = std::fmod(f + p, float(n));
            return false;
        case playMode::onceRev:
            if (f < 0 || std::isnan(f)) return true;
            f = f - p;
            if (f < 0) {
                f = 0;
                return true;
            }
            return false;
        case playMode::once:
            // With 4 frames and a step of 0.5, a head at 3 still moves to 3.5; the next call finds
            // it past 3 and reports the end.
            if (f > float(n - 1) || std::isnan(f)) return true;
            f = f + p;
            if (f >= float(n)) {
                f = float(n - 1);
                return true;
            }
            return false;
        case playMode::still:
        case playMode::pingPongOnce:
            return false;
    }
    return false;
}

std::string movieClip::imageNameOf(int32_t frame) const {
    const std::string number = std::to_string(frame);
    std::string name;
    name.reserve(imageFileName.size() + number.size());
    for (char c : imageFileName) {
        if (c == '#')
            name += number;
        else
            name += c;
    }
    return name;
}

void movieClip::setDefs(float& biggestRadius) {
    if (frames.empty()) frames.push_back(0);
    defs.clear();
    defs.reserve(frames.size());
    for (int32_t frame : frames) {
        defs.emplace_back(imageNameOf(frame));
        biggestRadius = std::max(biggestRadius, defs.back().radius);
    }
    framesPadding = float(framesPerSeconds) / 60.0f;
}

void movieClip::setDefs() {
    float unused = 0;
    setDefs(unused);
}

}  // namespace game
