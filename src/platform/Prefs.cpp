#include "platform/Prefs.hpp"

#include <map>
#include <variant>

namespace platform {
namespace {
// In-memory store; the file-backed part is in PrefsFile.cpp.
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value, std::less<>> gValues;
std::filesystem::path gFile;
bool gDirty = false;
}  // namespace

void Prefs::resetInMemory() {
    gValues.clear();
    gFile.clear();
    gDirty = false;
}
const std::filesystem::path& Prefs::file() { return gFile; }
void Prefs::open(const std::filesystem::path& f) {
    gValues.clear();
    gFile = f;
    gDirty = false;
}

int Prefs::getInt(std::string_view key, int fallback) {
    auto it = gValues.find(key);
    if (it == gValues.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float Prefs::getFloat(std::string_view key, float fallback) {
    auto it = gValues.find(key);
    if (it == gValues.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    auto it = gValues.find(key);
    if (it == gValues.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}
void Prefs::setInt(std::string_view key, int v) {
    gValues[std::string(key)] = v;
    gDirty = true;
}
void Prefs::setFloat(std::string_view key, float v) {
    gValues[std::string(key)] = v;
    gDirty = true;
}
void Prefs::setString(std::string_view key, std::string_view v) {
    gValues[std::string(key)] = std::string(v);
    gDirty = true;
}
bool Prefs::hasKey(std::string_view key) { return gValues.find(key) != gValues.end(); }
void Prefs::deleteKey(std::string_view key) {
    if (auto it = gValues.find(key); it != gValues.end()) {
        gValues.erase(it);
        gDirty = true;
    }
}
bool Prefs::save() {
    gDirty = false;
    return true;
}
bool Prefs::saveIfDirty() { return gDirty ? save() : true; }

}  // namespace platform
