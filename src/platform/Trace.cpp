#include "platform/Trace.hpp"

#include <cstdio>
#include <map>

#include "platform/Log.hpp"

namespace platform {
namespace {
std::FILE* gFile = nullptr;
nlohmann::json gEvents = nlohmann::json::array();
nlohmann::json gFields = nlohmann::json::object();
std::map<std::string, std::function<nlohmann::json()>> gProviders;
}  // namespace

bool Trace::enabled() { return gFile != nullptr; }

bool Trace::open(const std::string& file) {
    close();
    gFile = std::fopen(file.c_str(), "wb");
    if (!gFile) Log::error("cannot write trace file " + file);
    return gFile != nullptr;
}

void Trace::close() {
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

void Trace::event(const std::string& type, nlohmann::json fields) {
    if (!gFile) return;
    nlohmann::json e = nlohmann::json::object();
    e["type"] = type;
    for (auto& [k, v] : fields.items()) e[k] = v;
    gEvents.push_back(std::move(e));
}

void Trace::setProvider(const std::string& key, std::function<nlohmann::json()> fn) { gProviders[key] = std::move(fn); }
void Trace::removeProvider(const std::string& key) { gProviders.erase(key); }

void Trace::setField(const std::string& key, nlohmann::json value) {
    if (gFile) gFields[key] = std::move(value);
}

void Trace::endFrame(int64_t frame, const std::string& sceneName) {
    if (!gFile) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = frame;
    line["scene"] = sceneName;
    for (auto& [k, fn] : gProviders) line[k] = fn();
    for (auto& [k, v] : gFields.items()) line[k] = v;
    line["events"] = std::move(gEvents);
    gEvents = nlohmann::json::array();
    gFields = nlohmann::json::object();
    std::string s = line.dump();
    s.push_back('\n');
    std::fwrite(s.data(), 1, s.size(), gFile);
}

}  // namespace platform
