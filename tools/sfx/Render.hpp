// Renders a sound to floating-point samples at 44.1 kHz, mono.
#pragma once

#include <vector>

#include "Sound.hpp"

namespace sfx {

// Mixes every voice. For a loop, voices that run past the end fold into the
// start, and a voice spanning the whole loop is made exactly periodic (whole
// cycles, filter state carried round), so the last sample flows into the first.
// One-shots get short fades at both ends.
std::vector<double> renderRaw(const Sound& sound);

int sampleCount(const Sound& sound);

}  // namespace sfx
