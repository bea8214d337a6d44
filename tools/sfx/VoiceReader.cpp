/*
 * Reads the JSON of one voice into Voice structures, checking keys and ranges on the way.
 * readVoice fills a single voice field by field, using the helpers above it for names, modulation
 * and the filter, and then expands "repeat" into a series of changed copies. Absent optional keys
 * take defaults. The name helpers have no return after their last fail, so they depend on it
 * throwing.
 */
#include "VoiceReader.hpp"

#include <algorithm>

#include "JsonFields.hpp"

namespace sfx {
namespace {

using nlohmann::json;

// A value that is not a string is treated as empty text, so it ends in the same error as an
// unknown name.
Curve curveNamed(const json& v, const std::string& where) {
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "exp") return Curve::Exp;
    if (s == "lin") return Curve::Lin;
    if (s == "step") return Curve::Step;
    fail(where, "curve must be \"exp\", \"lin\" or \"step\"");
}

Wave waveNamed(const json& v, const std::string& where) {
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "saw") return Wave::Saw;
    if (s == "triangle") return Wave::Triangle;
    if (s == "noise") return Wave::Noise;
    fail(where, "unknown wave \"" + (v.is_string() ? s : v.dump()) + "\"");
}

// Reads a [rate, depth] pair. Both numbers share the limit of 1000, which suits a rate, so depth
// is checked again against maxDepth: 24 semitones for vibrato, 1 for tremolo.
Modulation modulation(const json& v, const std::string& name, double maxDepth, const std::string& where) {
    const auto pair = numbers(v, name, 0.0, 1000.0, where);
    if (pair.size() != 2) fail(where, "\"" + name + "\" must be [rate, depth]");
    if (pair[1] > maxDepth) fail(where, "\"" + name + "\" depth is above " + std::to_string(maxDepth));
    return {pair[0], pair[1]};
}

Filter readFilter(const json& f, const std::string& where) {
    allowOnly(f, {"type", "cutoff", "q", "curve"}, where);
    Filter out;
    const std::string type = f.contains("type") && f.at("type").is_string() ? f.at("type").get<std::string>() : "";
    if (type == "lowpass")
        out.type = FilterType::Lowpass;
    else if (type == "highpass")
        out.type = FilterType::Highpass;
    else if (type == "bandpass")
        out.type = FilterType::Bandpass;
    else
        fail(where, "type must be \"lowpass\", \"highpass\" or \"bandpass\"");
    if (!f.contains("cutoff")) fail(where, "missing \"cutoff\"");
    out.cutoff.points = numbers(f.at("cutoff"), "cutoff", 10.0, 20000.0, where);
    if (f.contains("curve")) out.cutoff.curve = curveNamed(f.at("curve"), where);
    out.q = number(f, "q", 0.707, 0.1, 30.0, where);
    return out;
}

}  // namespace

std::vector<Voice> readVoice(const json& j, const std::string& where, double defaultLength) {
    allowOnly(j,
              {"wave", "start", "length", "freq", "curve", "duty", "env", "gain", "vibrato", "tremolo", "filter",
               "seed", "repeat"},
              where);
    Voice v;
    if (!j.contains("wave")) fail(where, "missing \"wave\"");
    v.wave = waveNamed(j.at("wave"), where);
    v.start = number(j, "start", 0.0, 0.0, 600.0, where);
    // By default the gate closes at defaultLength, measured from the start of the sound: with a
    // default of 1 s, a voice starting at 0.3 s lasts 0.7 s. A voice starting at or after that
    // point gets the minimum of 0.001 s.
    v.length = number(j, "length", std::max(defaultLength - v.start, 0.001), 0.001, 600.0, where);
    if (j.contains("freq"))
        v.freq.points = numbers(j.at("freq"), "freq", 0.0, 20000.0, where);
    else if (v.wave == Wave::Noise)
        v.freq.points = {0.0};
    else
        fail(where, "missing \"freq\"");
    if (j.contains("curve")) v.freq.curve = curveNamed(j.at("curve"), where);
    v.duty = number(j, "duty", 0.5, 0.01, 0.99, where);
    if (j.contains("env")) {
        const auto e = numbers(j.at("env"), "env", 0.0, 60.0, where);
        if (e.size() != 4) fail(where, "\"env\" must be [attack, decay, sustain, release]");
        if (e[2] > 1.0) fail(where, "\"env\" sustain must be within [0, 1]");
        // The three times are raised to at least 0.1 ms. Sustain is a level, where 0 is valid, so
        // it stays as given.
        v.env = {std::max(e[0], 1e-4), std::max(e[1], 1e-4), e[2], std::max(e[3], 1e-4)};
    }
    v.gain = number(j, "gain", 1.0, 0.0, 4.0, where);
    if (j.contains("vibrato")) v.vibrato = modulation(j.at("vibrato"), "vibrato", 24.0, where);
    if (j.contains("tremolo")) v.tremolo = modulation(j.at("tremolo"), "tremolo", 1.0, where);
    if (j.contains("filter")) v.filter = readFilter(j.at("filter"), where + " filter");
    // A double holds each 32-bit integer exactly, so large seeds survive the conversion.
    v.seed = static_cast<uint32_t>(number(j, "seed", 1.0, 0.0, 4294967295.0, where));

    int count = 1;
    double every = 0.0, pitch = 1.0, gain = 1.0;
    if (j.contains("repeat")) {
        const json& r = j.at("repeat");
        const std::string rw = where + " repeat";
        allowOnly(r, {"count", "every", "pitch", "gain"}, rw);
        // The count includes the first voice, so 1 adds no copies. A fraction is cut off: 2.9
        // gives 2.
        count = static_cast<int>(number(r, "count", 2.0, 1.0, 64.0, rw));
        every = number(r, "every", 0.05, 0.0, 60.0, rw);
        pitch = number(r, "pitch", 1.0, 0.05, 20.0, rw);
        gain = number(r, "gain", 1.0, 0.0, 4.0, rw);
    }
    std::vector<Voice> out;
    for (int i = 0; i < count; ++i) {
        // The voice is stored before it is changed, so the first one is exactly as described. The
        // changes compound: with a pitch of 0.5, a voice at 800 Hz is followed by 400 and 200 Hz.
        out.push_back(v);
        v.start += every;
        for (double& f : v.freq.points) f = std::min(f * pitch, 20000.0);
        v.gain *= gain;
        // A new seed gives each copy its own noise. The unsigned value wraps to 0 after its
        // maximum.
        v.seed += 1;
    }
    return out;
}

}  // namespace sfx
