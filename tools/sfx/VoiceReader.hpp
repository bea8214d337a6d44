// Reads one voice of a description (the keys listed in EffectReader.hpp). Effects
// and the instruments of a score share it, so both accept the same sound keys.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Sound.hpp"

namespace sfx {

// The voice and its "repeat" copies (each later by "every", pitched by "pitch",
// scaled by "gain", with the next noise seed). defaultLength is the gate time
// used when "length" is absent.
std::vector<Voice> readVoice(const nlohmann::json& j, const std::string& where, double defaultLength);

}  // namespace sfx
