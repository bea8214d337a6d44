/*
 * Turns the text of an atlas.json into an AtlasConfig and answers per-image questions from its
 * name lists. Parsing checks type and range key by key and throws BakeError at the first bad
 * value, while an unknown key only prints a warning. The per-image answers all come down to
 * matching the image name against the patterns of one list, so an empty list applies to no image.
 */
#include "AtlasConfig.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "BakeError.hpp"

namespace bake {
namespace {

bool anyMatch(const std::vector<std::string>& patterns, const std::string& name) {
    for (const auto& p : patterns)
        if (matchesPattern(name, p)) return true;
    return false;
}

// The range is checked only for a value that is present; def is returned as it is. A number
// written with a fraction, such as 2.0, is refused because JSON parsing stores it as a float.
int intIn(const nlohmann::json& j, const char* key, int def, int lo, int hi, const std::string& file) {
    if (!j.contains(key)) return def;
    const auto& v = j[key];
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        throw BakeError(file, std::string("\"") + key + "\" must be an integer in [" + std::to_string(lo) + ", " +
                                  std::to_string(hi) + "]");
    return v.get<int>();
}

std::vector<std::string> names(const nlohmann::json& j, const char* key, const std::string& file) {
    std::vector<std::string> out;
    if (!j.contains(key)) return out;
    if (!j[key].is_array()) throw BakeError(file, std::string("\"") + key + "\" must be a list of names");
    for (const auto& v : j[key]) {
        if (!v.is_string()) throw BakeError(file, std::string("\"") + key + "\" must be a list of names");
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace

// Only a final '*' is special: "coin*" matches "coin7" and "coin" but not "coi", and "*" alone
// matches every name. Elsewhere the asterisk is an ordinary character.
bool matchesPattern(const std::string& name, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}

bool AtlasConfig::trims(const std::string& name) const { return !anyMatch(noTrim, name); }
// An image on the bottom row stays upright even when allowRotate is on, since turning it would put
// another side on the texture's edge.
bool AtlasConfig::mayRotate(const std::string& name) const {
    return allowRotate && !anyMatch(noRotate, name) && !onBottom(name);
}
bool AtlasConfig::onBottom(const std::string& name) const { return anyMatch(bottom, name); }

AtlasConfig parseAtlasConfig(const std::string& text, const std::string& file) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into a BakeError.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw BakeError(file, "not a JSON object");
    static const char* known[] = {"width", "scale", "padding", "allowRotate", "repeat", "noTrim", "noRotate", "bottom"};
    for (const auto& [key, _] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) std::fprintf(stderr, "bake: warning: %s: unknown key \"%s\" ignored\n", file.c_str(), key.c_str());
    }
    AtlasConfig c;
    // Left unset when the key is absent, so the default of 0 passed here is never used.
    if (j.contains("width")) c.width = intIn(j, "width", 0, 16, 4096, file);
    c.scale = intIn(j, "scale", 2, 1, 4, file);
    c.padding = intIn(j, "padding", 2, 0, 32, file);
    // Each key is paired with a pointer to its field; an absent key leaves the field's default in
    // place.
    for (auto [key, flag] : {std::pair{"allowRotate", &c.allowRotate}, std::pair{"repeat", &c.repeat}})
        if (j.contains(key)) {
            if (!j[key].is_boolean()) throw BakeError(file, std::string("\"") + key + "\" must be true or false");
            *flag = j[key].get<bool>();
        }
    c.noTrim = names(j, "noTrim", file);
    c.noRotate = names(j, "noRotate", file);
    c.bottom = names(j, "bottom", file);
    return c;
}

}  // namespace bake
