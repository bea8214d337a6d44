#pragma once
// Level figures of a sound file, for reviewing the sound set: length, peak and
// RMS relative to digital full scale (a full-scale square wave is 0 dBFS RMS).
#include <string>
#include <vector>

#include "platform/Wav.hpp"

namespace soundFiles {

struct SoundLevels {
    float lengthMs = 0;
    float peakDb = 0;    ///< −inf for silence
    float rmsDb = 0;     ///< over all channels and the whole file; −inf for silence
    bool clips = false;  ///< some sample sits at full scale
};

SoundLevels measure(const platform::WavData& wav);

/// Every file the game's sound controller and its sources name, in creation
/// order: the effects, then the streamed clips.
struct NamedFile {
    std::string clipName;
    bool streamed;
};
std::vector<NamedFile> allNamedFiles();

}  // namespace soundFiles
