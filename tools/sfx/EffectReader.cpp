/*
 * Builds a Sound from an effect description and throws at the first field that breaks a rule. The
 * text overload only parses, then hands over to the JSON overload. Top-level fields are read
 * before the voices because readVoice is given the sound's length.
 */
#include "EffectReader.hpp"

#include "JsonFields.hpp"
#include "VoiceReader.hpp"

namespace sfx {

using nlohmann::json;

Sound readEffect(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw SoundError(std::string("not valid JSON: ") + e.what());
    }
    return readEffect(j);
}

Sound readEffect(const json& j) {
    allowOnly(j, {"length", "loop", "level", "fadeIn", "fadeOut", "voices", "comment"}, "");
    Sound sound;
    if (!j.contains("length")) fail("", "missing \"length\"");
    // The fallback of 0.5 is not used, since a missing length has already thrown.
    sound.length = number(j, "length", 0.5, 0.005, 600.0, "");
    if (j.contains("loop")) {
        if (!j.at("loop").is_boolean()) fail("", "\"loop\" must be true or false");
        sound.loop = j.at("loop").get<bool>();
    }
    sound.level = number(j, "level", sound.level, -40.0, -6.0, "");
    sound.fadeIn = number(j, "fadeIn", sound.fadeIn, 0.0, 1.0, "");
    sound.fadeOut = number(j, "fadeOut", sound.fadeOut, 0.0, 1.0, "");
    if (!j.contains("voices") || !j.at("voices").is_array() || j.at("voices").empty())
        fail("", "\"voices\" must be a non-empty list");
    int index = 0;
    for (const json& v : j.at("voices")) {
        // One description can yield several voices, all appended in order. Error messages count
        // descriptions from 0.
        auto voices = readVoice(v, "voice " + std::to_string(index++), sound.length);
        sound.voices.insert(sound.voices.end(), voices.begin(), voices.end());
    }
    return sound;
}

}  // namespace sfx
