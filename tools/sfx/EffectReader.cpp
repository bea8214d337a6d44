#include "EffectReader.hpp"

#include <nlohmann/json.hpp>
#include <set>

namespace sfx {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw SoundError(where.empty() ? what : where + ": " + what);
}

void allowOnly(const json& obj, const std::set<std::string>& keys, const std::string& where) {
  if (!obj.is_object()) fail(where, "expected an object");
  for (const auto& [key, value] : obj.items())
    if (!keys.count(key)) fail(where, "unknown key \"" + key + "\"");
}

double number(const json& obj, const char* key, double fallback, double lo, double hi, const std::string& where) {
  if (!obj.contains(key)) return fallback;
  const json& v = obj.at(key);
  if (!v.is_number()) fail(where, std::string("\"") + key + "\" must be a number");
  const double d = v.get<double>();
  if (d < lo || d > hi)
    fail(where, std::string("\"") + key + "\" = " + std::to_string(d) + " is outside [" + std::to_string(lo) +
                    ", " + std::to_string(hi) + "]");
  return d;
}

std::vector<double> numbers(const json& v, const std::string& name, double lo, double hi, const std::string& where) {
  std::vector<double> out;
  if (v.is_number()) out.push_back(v.get<double>());
  else if (v.is_array() && !v.empty())
    for (const json& e : v) {
      if (!e.is_number()) fail(where, "\"" + name + "\" must hold numbers");
      out.push_back(e.get<double>());
    }
  else fail(where, "\"" + name + "\" must be a number or a non-empty list of numbers");
  for (double d : out)
    if (d < lo || d > hi) fail(where, "\"" + name + "\" value " + std::to_string(d) + " is out of range");
  return out;
}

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

Modulation modulation(const json& v, const std::string& name, double maxDepth, const std::string& where) {
  const auto pair = numbers(v, name, 0.0, 1000.0, where);
  if (pair.size() != 2) fail(where, "\"" + name + "\" must be [rate, depth]");
  if (pair[1] > maxDepth) fail(where, "\"" + name + "\" depth is above " + std::to_string(maxDepth));
  return {pair[0], pair[1]};
}

void readVoice(const json& j, const std::string& where, Sound& sound) {
  allowOnly(j, {"wave", "start", "length", "freq", "curve", "duty", "env", "gain", "vibrato", "tremolo", "filter",
                "seed", "repeat"},
            where);
  Voice v;
  if (!j.contains("wave")) fail(where, "missing \"wave\"");
  v.wave = waveNamed(j.at("wave"), where);
  v.start = number(j, "start", 0.0, 0.0, 600.0, where);
  v.length = number(j, "length", sound.length - v.start, 0.001, 600.0, where);
  if (j.contains("freq")) v.freq.points = numbers(j.at("freq"), "freq", 0.0, 20000.0, where);
  else if (v.wave == Wave::Noise) v.freq.points = {0.0};
  else fail(where, "missing \"freq\"");
  if (j.contains("curve")) v.freq.curve = curveNamed(j.at("curve"), where);
  v.duty = number(j, "duty", 0.5, 0.01, 0.99, where);
  if (j.contains("env")) {
    const auto e = numbers(j.at("env"), "env", 0.0, 60.0, where);
    if (e.size() != 4) fail(where, "\"env\" must be [attack, decay, sustain, release]");
    if (e[2] > 1.0) fail(where, "\"env\" sustain must be within [0, 1]");
    v.env = {std::max(e[0], 1e-4), std::max(e[1], 1e-4), e[2], std::max(e[3], 1e-4)};
  }
  v.gain = number(j, "gain", 1.0, 0.0, 4.0, where);
  if (j.contains("vibrato")) v.vibrato = modulation(j.at("vibrato"), "vibrato", 24.0, where);
  if (j.contains("tremolo")) v.tremolo = modulation(j.at("tremolo"), "tremolo", 1.0, where);
  if (j.contains("filter")) {
    const json& f = j.at("filter");
    const std::string fw = where + " filter";
    allowOnly(f, {"type", "cutoff", "q", "curve"}, fw);
    const std::string type = f.value("type", "");
    if (type == "lowpass") v.filter.type = FilterType::Lowpass;
    else if (type == "highpass") v.filter.type = FilterType::Highpass;
    else if (type == "bandpass") v.filter.type = FilterType::Bandpass;
    else fail(fw, "type must be \"lowpass\", \"highpass\" or \"bandpass\"");
    if (!f.contains("cutoff")) fail(fw, "missing \"cutoff\"");
    v.filter.cutoff.points = numbers(f.at("cutoff"), "cutoff", 10.0, 20000.0, fw);
    if (f.contains("curve")) v.filter.cutoff.curve = curveNamed(f.at("curve"), fw);
    v.filter.q = number(f, "q", 0.707, 0.1, 30.0, fw);
  }
  v.seed = static_cast<uint32_t>(number(j, "seed", 1.0, 0.0, 4294967295.0, where));

  int count = 1;
  double every = 0.0, pitch = 1.0, gain = 1.0;
  if (j.contains("repeat")) {
    const json& r = j.at("repeat");
    const std::string rw = where + " repeat";
    allowOnly(r, {"count", "every", "pitch", "gain"}, rw);
    count = static_cast<int>(number(r, "count", 2.0, 1.0, 64.0, rw));
    every = number(r, "every", 0.05, 0.0, 60.0, rw);
    pitch = number(r, "pitch", 1.0, 0.05, 20.0, rw);
    gain = number(r, "gain", 1.0, 0.0, 4.0, rw);
  }
  for (int i = 0; i < count; ++i) {
    sound.voices.push_back(v);
    v.start += every;
    for (double& f : v.freq.points) f *= pitch;
    v.gain *= gain;
    v.seed += 1;
  }
}

}  // namespace

Sound readEffect(const std::string& text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw SoundError(std::string("not valid JSON: ") + e.what());
  }
  allowOnly(j, {"length", "loop", "level", "fadeIn", "fadeOut", "voices", "comment"}, "");
  Sound sound;
  if (!j.contains("length")) fail("", "missing \"length\"");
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
  for (const json& v : j.at("voices")) readVoice(v, "voice " + std::to_string(index++), sound);
  return sound;
}

}  // namespace sfx
