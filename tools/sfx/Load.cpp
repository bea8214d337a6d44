/*
 * Carries a description through to encoded bytes: JSON becomes a Sound, renderRaw makes samples
 * from it, normalize sets their level, and toPcm16 rounds them for the encoder. WAV and Ogg output
 * share every step but the last.
 */
#include "Load.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EffectReader.hpp"
#include "Loudness.hpp"
#include "Ogg.hpp"
#include "Render.hpp"
#include "ScoreReader.hpp"
#include "Wav.hpp"

namespace sfx {

Sound parseDescription(const std::string& text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SoundError(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw SoundError("expected a JSON object");
    return j.contains("tempo") ? readScore(j) : readEffect(j);
}

Sound loadDescription(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SoundError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return parseDescription(text.str());
    } catch (const SoundError& e) {
        // Rethrown as the same type with the path in front, so callers need only one handler.
        throw SoundError(path + ": " + e.what());
    }
}

std::vector<double> renderFinal(const Sound& sound) {
    std::vector<double> samples = renderRaw(sound);
    // Works on the finished mix, because the gain depends on the loud part of the whole sound.
    normalize(samples, sound.level);
    return samples;
}

std::vector<uint8_t> renderWav(const Sound& sound) { return encodeWav(toPcm16(renderFinal(sound))); }
std::vector<uint8_t> renderOgg(const Sound& sound) { return encodeOgg(toPcm16(renderFinal(sound))); }

}  // namespace sfx
