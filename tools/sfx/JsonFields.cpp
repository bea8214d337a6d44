/*
 * Turns JSON fields into plain numbers, or throws through fail. Since fail does not return, a
 * value handed back has the right type and, unless it is the caller's fallback, lies within the
 * range.
 */
#include "JsonFields.hpp"

namespace sfx {

using nlohmann::json;

void fail(const std::string& where, const std::string& what) {
    throw SoundError(where.empty() ? what : where + ": " + what);
}

void allowOnly(const json& obj, const std::set<std::string>& keys, const std::string& where) {
    // Must come first: items() on an array would offer its indices as keys.
    if (!obj.is_object()) fail(where, "expected an object");
    for (const auto& [key, value] : obj.items())
        if (!keys.count(key)) fail(where, "unknown key \"" + key + "\"");
}

double number(const json& obj, const char* key, double fallback, double lo, double hi, const std::string& where) {
    // The fallback is not checked against lo and hi. A key present with the value null is not
    // absent and fails as a non-number.
    if (!obj.contains(key)) return fallback;
    const json& v = obj.at(key);
    if (!v.is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    const double d = v.get<double>();
    if (d < lo || d > hi)
        fail(where, std::string("\"") + key + "\" = " + std::to_string(d) + " is outside [" + std::to_string(lo) +
                        ", " + std::to_string(hi) + "]");
    return d;
}

// A single number becomes a list of one, so callers handle one form. The name serves only the
// error messages.
std::vector<double> numbers(const json& v, const std::string& name, double lo, double hi, const std::string& where) {
    std::vector<double> out;
    if (v.is_number()) {
        out.push_back(v.get<double>());
    } else if (v.is_array() && !v.empty()) {
        for (const json& e : v) {
            if (!e.is_number()) fail(where, "\"" + name + "\" must hold numbers");
            out.push_back(e.get<double>());
        }
    } else {
        fail(where, "\"" + name + "\" must be a number or a non-empty list of numbers");
    }
    for (double d : out)
        if (d < lo || d > hi) fail(where, "\"" + name + "\" value " + std::to_string(d) + " is out of range");
    return out;
}

}  // namespace sfx
