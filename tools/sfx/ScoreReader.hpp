// Reads a music score (JSON) into a Sound:
//   { "tempo": 120, "beats": 64, "loop": true, "level": -18, "tail": 0.3,
//     "instruments": { "lead": { <voice keys>, "legato": 0.8 }, "bass": [ <layer>, <layer> ] },
//     "tracks": [ { "instrument": "lead", "step": 0.5, "transpose": 0, "gain": 1,
//                   "notes": "C5 E5 G5:1 r [A4 B4]*2 | C5+E5+G5:2 x" } ] }
// A note is a pitch (C5, F#4, Bb3), a chord (C4+E4+G4), "x" (a hit at the
// instrument's own "freq" in Hz) or "r" (rest), with ":beats" for its length
// (the track's "step" otherwise). For pitches the instrument's "freq" is a ratio
// (default 1) times the note's frequency, so a sweep bends every note alike.
// "[ ... ]*N" repeats a group; "|" marks bars and is ignored. The gate of a
// note is its length times "legato" (0.9), unless the instrument fixes "length".
// A loop is exactly "beats" long and notes ringing past its end wrap to the start;
// a one-shot piece gets "tail" seconds after the last beat for releases.
#pragma once

#include <nlohmann/json.hpp>

#include "Sound.hpp"

namespace sfx {

// Throws SoundError with the reason when the score is malformed.
Sound readScore(const nlohmann::json& score);

// Frequency in Hz of a pitch name ("A4" = 440, octaves 0-9); 0 when it is not one.
double pitchHz(const std::string& name);

}  // namespace sfx
