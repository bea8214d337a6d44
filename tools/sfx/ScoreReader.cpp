/*
 * Turns a parsed score into a flat list of timed voices. readScore checks the settings, reads each
 * instrument into layers of template voices, then gives each track a Placer that walks the track's
 * tokens. The Placer keeps a position in beats and appends adjusted copies of the templates to the
 * sound's voices. Instruments must be read before tracks, which look them up by name. Errors go
 * through fail, and the code after each call relies on it not returning.
 */
#include "ScoreReader.hpp"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "JsonFields.hpp"
#include "VoiceReader.hpp"

namespace sfx {
namespace {

using nlohmann::json;

// One layer of an instrument: voice templates with start offsets and freq (Hz for
// hits, a ratio for pitches).
struct Layer {
    std::vector<Voice> voices;
    // Set when the description gives "length". The note's beats then only move the position and
    // leave the gate alone.
    bool fixedLength = false;
    // Share of the note's time the gate stays open: at 0.9 a note of 0.5 s sounds for 0.45 s
    // before its release.
    double legato = 0.9;
};
using Instrument = std::vector<Layer>;

// Places the notes of one track. It holds references to the instrument, the error location and the
// output list, so all three must outlive it. The beat field carries over between calls, which is
// how repeated groups follow one another.
struct Placer {
    const Instrument& instrument;
    double secondsPerBeat;
    double step;
    double transpose;  // frequency ratio
    double gain;
    const std::string& where;
    std::vector<Voice>& out;
    double beat = 0.0;

    void note(const std::string& token) {
        const auto colon = token.find(':');
        const std::string what = token.substr(0, colon);
        double beats = step;
        if (colon != std::string::npos) {
            char* end = nullptr;
            const std::string d = token.substr(colon + 1);
            beats = std::strtod(d.c_str(), &end);
            // The whole text after the colon must be a number, so "1x" is refused. The negated
            // comparison also catches NaN, which a plain "beats <= 0" would let through.
            if (d.empty() || *end != '\0' || !(beats > 0.0) || beats > 64.0)
                fail(where, "bad note length in \"" + token + "\"");
        }
        // A rest moves the position and adds no voice.
        if (what == "r") {
            beat += beats;
            return;
        }
        std::vector<double> hz;  // 0 = a hit at the instrument's own frequency
        if (what == "x") {
            hz.push_back(0.0);
        } else {
            std::stringstream parts(what);
            std::string p;
            // "C4+E4+G4" gives three frequencies that share one start and one length.
            while (std::getline(parts, p, '+')) {
                const double f = pitchHz(p);
                if (f <= 0.0) fail(where, "unknown note \"" + p + "\" in \"" + token + "\"");
                hz.push_back(f * transpose);
            }
        }
        for (double f : hz)
            for (const Layer& layer : instrument)
                for (Voice v : layer.voices) {
                    // The template's own start stays as an offset. At tempo 120, beat 3 falls at
                    // 1.5 s, so a template starting at 0.1 s sounds at 1.6 s.
                    v.start += beat * secondsPerBeat;
                    if (!layer.fixedLength) v.length = std::max(0.001, beats * secondsPerBeat * layer.legato);
                    // For a pitch the template's points are ratios and become Hz here, capped at
                    // 20000. A hit has f = 0 and keeps its points, which are already Hz.
                    if (f > 0.0)
                        for (double& point : v.freq.points) point = std::min(point * f, 20000.0);
                    v.gain *= gain;
                    out.push_back(v);
                }
        // The position moves once, after the whole chord and all layers, so they sound together.
        beat += beats;
    }

    // Places tokens[at..] up to the matching "]" (or the end); returns the index after it.
    size_t sequence(const std::vector<std::string>& tokens, size_t at, bool inGroup) {
        while (at < tokens.size()) {
            const std::string& t = tokens[at];
            if (t == "|") {
                ++at;
            } else if (t == "[") {
                const size_t groupStart = at + 1;
                // The repeat count stands after the group, so the group is played once to find its
                // end. The index returned is one past the closing token, which makes after - 1 the
                // "]" token itself.
                size_t after = sequence(tokens, groupStart, true);
                int times = 1;
                const std::string& close = tokens[after - 1];
                if (close.size() > 2 && close[1] == '*') {
                    // atoi gives 0 for text that is not a number, and the range check then refuses
                    // it.
                    times = std::atoi(close.c_str() + 2);
                    if (times < 1 || times > 256) fail(where, "bad repeat \"" + close + "\"");
                }
                // The first pass is already placed, so only times - 1 remain. With a step of 0.5,
                // "[A4 B4]*2" advances the position by 2 beats in all.
                for (int i = 1; i < times; ++i) sequence(tokens, groupStart, true);
                at = after;
            } else if (t[0] == ']') {
                if (!inGroup) fail(where, "\"]\" without \"[\"");
                if (t.size() > 1 && t[1] != '*') fail(where, "bad group end \"" + t + "\"");
                return at + 1;
            } else {
                note(t);
                ++at;
            }
        }
        if (inGroup) fail(where, "\"[\" without \"]\"");
        return at;
    }
};

// Splits the notes at white space, "[", "]" and "|", so brackets and bars need no spaces around
// them.
std::vector<std::string> tokenize(const std::string& notes) {
    std::vector<std::string> tokens;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) tokens.push_back(current);
        current.clear();
    };
    for (char c : notes) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else if (c == '[' || c == '|') {
            flush();
            tokens.emplace_back(1, c);
        } else if (c == ']') {
            flush();
            // The bracket starts a new token and is not pushed yet, so a following "*2" joins it:
            // "[A4 B4]*2" becomes "[", "A4", "B4" and "]*2".
            current = "]";
        } else {
            current += c;
        }
    }
    flush();
    return tokens;
}

Layer readLayer(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "expected an object");
    Layer layer;
    // Works on a copy, because "legato" has to be removed before readVoice, which does not list it
    // among its allowed keys.
    json voice = j;
    if (voice.contains("legato")) {
        layer.legato = number(voice, "legato", 0.9, 0.05, 1.0, where);
        voice.erase("legato");
    }
    layer.fixedLength = voice.contains("length");
    // A ratio of 1 plays the note at its own pitch. Noise is left without a frequency, so
    // readVoice makes it white.
    if (!voice.contains("freq") && voice.value("wave", "") != "noise") voice["freq"] = 1.0;
    // The default length of 1 s is only a placeholder: when "length" is absent, Placer::note sets
    // the gate from the beats. One description can give several voices through "repeat".
    layer.voices = readVoice(voice, where, 1.0);
    return layer;
}

// An instrument is one voice object or a list of them sounding together.
Instrument readInstrument(const json& j, const std::string& where) {
    if (!j.is_array()) return {readLayer(j, where)};
    if (j.empty()) fail(where, "an instrument needs at least one layer");
    Instrument inst;
    int index = 0;
    for (const json& layer : j) inst.push_back(readLayer(layer, where + " layer " + std::to_string(index++)));
    return inst;
}

}  // namespace

double pitchHz(const std::string& name) {
    // Semitones above C, indexed from the letter A. Octaves begin at C, so A and B are the highest
    // entries.
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return 0.0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0.0;
    int note = semitone[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        note += 1, ++at;
    else if (name[at] == 'b')
        note -= 1, ++at;
    // Exactly one digit must end the name, so "C10" and "C#" both give 0.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0.0;
    const int octave = name[at] - '0';
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Bb3 gives 12 * 4 + 10 = 58, about 233.1 Hz.
    const int midi = 12 * (octave + 1) + note;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Sound readScore(const json& j) {
    allowOnly(j, {"tempo", "beats", "loop", "level", "tail", "instruments", "tracks", "comment"}, "");
    if (!j.contains("tempo") || !j.contains("beats")) fail("", "a score needs \"tempo\" and \"beats\"");
    const double tempo = number(j, "tempo", 120.0, 30.0, 300.0, "");
    const double beats = number(j, "beats", 16.0, 1.0, 4096.0, "");
    const double secondsPerBeat = 60.0 / tempo;
    Sound sound;
    if (j.contains("loop")) {
        if (!j.at("loop").is_boolean()) fail("", "\"loop\" must be true or false");
        sound.loop = j.at("loop").get<bool>();
    }
    sound.level = number(j, "level", -18.0, -40.0, -6.0, "");
    const double tail = number(j, "tail", 0.3, 0.0, 10.0, "");
    // 64 beats at tempo 120 make 32 s. Only a one-shot adds the tail, since extra time in a loop
    // would break its beat.
    sound.length = beats * secondsPerBeat + (sound.loop ? 0.0 : tail);

    if (!j.contains("instruments") || !j.at("instruments").is_object() || j.at("instruments").empty())
        fail("", "\"instruments\" must be a non-empty object");
    std::map<std::string, Instrument> instruments;
    for (const auto& [name, def] : j.at("instruments").items())
        instruments.emplace(name, readInstrument(def, "instrument \"" + name + "\""));

    if (!j.contains("tracks") || !j.at("tracks").is_array() || j.at("tracks").empty())
        fail("", "\"tracks\" must be a non-empty list");
    int index = 0;
    for (const json& t : j.at("tracks")) {
        const std::string where = "track " + std::to_string(index++);
        allowOnly(t, {"instrument", "notes", "step", "transpose", "gain", "comment"}, where);
        const std::string name =
            t.contains("instrument") && t.at("instrument").is_string() ? t.at("instrument").get<std::string>() : "";
        const auto inst = instruments.find(name);
        if (inst == instruments.end()) fail(where, "unknown instrument \"" + name + "\"");
        if (!t.contains("notes") || !t.at("notes").is_string()) fail(where, "\"notes\" must be a string");
        Placer placer{inst->second,
                      secondsPerBeat,
                      number(t, "step", 1.0, 1.0 / 64.0, 64.0, where),
                      std::pow(2.0, number(t, "transpose", 0.0, -48.0, 48.0, where) / 12.0),
                      number(t, "gain", 1.0, 0.0, 4.0, where),
                      where,
                      sound.voices};
        placer.sequence(tokenize(t.at("notes").get<std::string>()), 0, false);
        // The tolerance absorbs rounding from adding many fractional beats. A track shorter than
        // the piece is accepted and is silent for the rest.
        if (placer.beat > beats + 1e-9)
            fail(where, "runs " + std::to_string(placer.beat) + " beats, longer than the piece (" +
                            std::to_string(beats) + ")");
    }
    if (sound.voices.empty()) fail("", "the score has no notes");
    return sound;
}

}  // namespace sfx
