#include "platform/Trace.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/Log.hpp"

namespace platform {
namespace {
std::FILE* gFile = nullptr;
std::string gName;
bool gFailed = false;
nlohmann::json gEvents = nlohmann::json::array();
nlohmann::json gFields = nlohmann::json::object();
std::map<std::string, std::function<nlohmann::json()>> gProviders;

// A write failed (a full disk, a device that refuses): the trace stops there,
// said once, so the run can end with an error rather than a silently short file.
void writeFailed(int err) {
    gFailed = true;
    Log::error("cannot write trace file " + gName + ": " + std::strerror(err ? err : EIO) +
               "; the trace is incomplete");
    std::fclose(gFile);
    gFile = nullptr;
}
}  // namespace

bool Trace::enabled() { return gFile != nullptr; }

bool Trace::open(const std::string& file) {
    close();
    gFailed = false;
    gName = file;
    gFile = std::fopen(file.c_str(), "wb");
    if (!gFile) Log::error("cannot write trace file " + file + ": " + std::strerror(errno));
    return gFile != nullptr;
}

bool Trace::failed() { return gFailed; }

bool Trace::close() {
    if (gFile) {
        if (std::fflush(gFile) != 0 || std::ferror(gFile)) {
            writeFailed(errno);
        } else if (std::fclose(gFile) != 0) {
            gFile = nullptr;
            gFailed = true;
            Log::error("cannot write trace file " + gName + ": " + std::strerror(errno) + "; the trace is incomplete");
        }
    }
    gFile = nullptr;
    return !gFailed;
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

bool Trace::endFrame(int64_t frame, const std::string& sceneName) {
    if (!gFile) return !gFailed;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = frame;
    line["scene"] = sceneName;
    for (auto& [k, fn] : gProviders) line[k] = fn();
    // A field set directly joins a provider's object of the same key (the App's
    // touches and the game's jump state share "input"); anything else replaces it.
    for (auto& [k, v] : gFields.items()) {
        if (line.contains(k) && line[k].is_object() && v.is_object())
            line[k].update(v);
        else
            line[k] = v;
    }
    line["events"] = std::move(gEvents);
    gEvents = nlohmann::json::array();
    gFields = nlohmann::json::object();
    std::string s = line.dump();
    s.push_back('\n');
    if (std::fwrite(s.data(), 1, s.size(), gFile) != s.size()) {
        writeFailed(errno);
        return false;
    }
    return true;
}

}  // namespace platform
