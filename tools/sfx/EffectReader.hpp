// Reads an effect description (JSON):
//   { "length": 0.3, "loop": false, "level": -16,
//     "voices": [ { "wave": "square", "start": 0, "length": 0.1,
//                   "freq": [880, 1320], "curve": "exp", "duty": 0.25,
//                   "env": [attack, decay, sustain, release], "gain": 0.8,
//                   "vibrato": [rateHz, semitones], "tremolo": [rateHz, depth],
//                   "filter": { "type": "lowpass", "cutoff": [4000, 800], "q": 1 },
//                   "seed": 7,
//                   "repeat": { "count": 3, "every": 0.06, "pitch": 1.5, "gain": 0.6 } } ] }
// Unknown keys are errors, so a misspelt key cannot pass unnoticed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Sound.hpp"

namespace sfx {

// Throws SoundError (the reason, without the file name) when the text is malformed.
Sound readEffect(const std::string& text);
Sound readEffect(const nlohmann::json& description);

}  // namespace sfx
