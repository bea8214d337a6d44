// The synthesizer's model: a sound is a set of voices laid on a time line.
// Effect descriptions and music scores are both read into this form, so one
// renderer makes every file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Curve { Exp, Lin, Step };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// Values spread evenly over a voice's sounding time (a sweep); one value is constant.
struct Sweep {
    std::vector<double> points;
    Curve curve = Curve::Exp;
    double at(double t) const;  // t in [0, 1]
};

struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.05;    // seconds
    double sustain = 0.7;   // level 0..1
    double release = 0.05;  // seconds, after the gate closes
};

struct Modulation {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // vibrato: semitones; tremolo: fraction of the level 0..1
};

struct Filter {
    FilterType type = FilterType::None;
    Sweep cutoff;  // Hz
    double q = 0.707;
};

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0.0;   // seconds from the start of the sound
    double length = 0.1;  // gate time in seconds; the release follows it
    Sweep freq;           // Hz over the gate time (noise: sample-and-hold rate, 0 = white)
    double duty = 0.5;    // square waves only
    Envelope env;
    double gain = 1.0;
    Modulation vibrato;
    Modulation tremolo;
    Filter filter;
    uint32_t seed = 1;  // noise
    double totalLength() const { return length + env.release; }
};

struct Sound {
    double length = 0.5;    // seconds; a loop is exactly this long
    bool loop = false;      // tails past the end fold into the start
    double level = -16.0;   // target RMS of the loud part, dBFS
    double fadeIn = 0.003;  // seconds, one-shots only
    double fadeOut = 0.006;
    std::vector<Voice> voices;
};

// A description that cannot be read; the message names the file and the reason.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sfx
