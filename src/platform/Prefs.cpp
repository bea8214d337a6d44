#include "platform/Prefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Trace.hpp"

namespace platform {
namespace fs = std::filesystem;

namespace {
using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

Store gValues;
fs::path gFile;
bool gDirty = false;
// Whether the file on disk now is a complete, readable copy worth keeping as the
// backup. A damaged file never replaces a good backup.
bool gFileGood = false;
Prefs::PrefDirProvider gPrefDirProvider = nullptr;

// Marks the store changed and traces the write: {"type":"pref","key":K,"value":V},
// V null when the key was deleted.
void changed(std::string_view key, const Value* v) {
    gDirty = true;
    if (!Trace::enabled()) return;
    nlohmann::json value;
    if (auto* f = v ? std::get_if<float>(v) : nullptr)
        value = std::isfinite(*f) ? nlohmann::json::parse(formatFloat(*f)) : nlohmann::json();  // as the file writes it
    else if (v)
        std::visit([&](const auto& x) { value = x; }, *v);
    Trace::event("pref", {{"key", std::string(key)}, {"value", std::move(value)}});
}

std::string errnoText() { return std::strerror(errno); }

bool parseInto(std::string_view text, Store& out) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    out.clear();
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer()) {
            // Unsigned values beyond int64 come as number_unsigned; both checked against int.
            if (v.is_number_unsigned()) {
                auto u = v.get<uint64_t>();
                if (u <= uint64_t(INT_MAX)) out[k] = int(u);
            } else {
                auto i = v.get<int64_t>();
                if (i >= INT_MIN && i <= INT_MAX) out[k] = int(i);
            }
        } else if (v.is_number_float()) {
            // A number beyond float range cannot be stored or written back.
            float f = float(v.get<double>());
            if (std::isfinite(f)) out[k] = f;
        } else if (v.is_string()) {
            out[k] = v.get<std::string>();
        }
    }
    return true;
}

// Writes the whole of `text` to `path` and flushes it to the disk.
bool writeDurably(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    return ::close(fd) == 0;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Makes NAME.bak a copy of NAME without NAME ever going missing: a hard link
// (or, where links are refused, a flushed copy) under a temporary name, renamed
// over the old backup.
bool keepBackup(const fs::path& file, const fs::path& backup) {
    fs::path staging = backup;
    staging += ".tmp";
    ::unlink(staging.c_str());
    if (::link(file.c_str(), staging.c_str()) != 0) {
        auto text = readFile(file);
        if (!text || !writeDurably(staging, *text)) return false;
    }
    return ::rename(staging.c_str(), backup.c_str()) == 0;
}

std::string formatJsonFloat(float v) {
    if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity; the key is dropped on load
    std::string s = formatFloat(v);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}
}  // namespace

void Prefs::resetInMemory() {
    gValues.clear();
    gFile.clear();
    gDirty = false;
    gFileGood = false;
}

const fs::path& Prefs::file() { return gFile; }

fs::path Prefs::backupFile() {
    if (gFile.empty()) return {};
    fs::path b = gFile;
    b += ".bak";
    return b;
}

void Prefs::setPrefDirProvider(PrefDirProvider provider) { gPrefDirProvider = provider; }

fs::path Prefs::defaultFile() {
    fs::path dir;
    if (gPrefDirProvider) dir = gPrefDirProvider();
    if (dir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            dir = fs::path(xdg) / "ball";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = fs::path(home) / ".local/share/ball";
    }
    if (dir.empty()) return {};
    return dir / "prefs.json";
}

void Prefs::open(const fs::path& f) {
    gValues.clear();
    gFile = f;
    gDirty = false;
    gFileGood = false;
    std::error_code ec;
    if (f.has_parent_path()) fs::create_directories(f.parent_path(), ec);

    bool exists = fs::exists(f, ec);
    if (exists) {
        if (auto text = readFile(f); text && parseInto(*text, gValues)) {
            gFileGood = true;
            return;
        }
    }
    fs::path bak = backupFile();
    bool bakExists = fs::exists(bak, ec);
    if (!exists && !bakExists) return;  // first run
    Store restored;
    if (bakExists) {
        if (auto text = readFile(bak); text && parseInto(*text, restored)) {
            gValues = std::move(restored);
            gDirty = true;  // the next save writes the restored values over the damaged file
            Log::error("preferences " + f.string() + (exists ? " are damaged" : " are missing") +
                       "; restored the backup " + bak.string());
            return;
        }
    }
    Log::error("preferences " + f.string() + " are damaged and no usable backup exists; starting with defaults");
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
    auto it = gValues.find(key);
    if (it != gValues.end())
        it->second = v;
    else
        it = gValues.emplace(std::string(key), v).first;
    changed(key, &it->second);
}
void Prefs::setFloat(std::string_view key, float v) {
    auto it = gValues.find(key);
    if (it != gValues.end())
        it->second = v;
    else
        it = gValues.emplace(std::string(key), v).first;
    changed(key, &it->second);
}
void Prefs::setString(std::string_view key, std::string_view v) {
    auto it = gValues.find(key);
    if (it != gValues.end())
        it->second = std::string(v);
    else
        it = gValues.emplace(std::string(key), std::string(v)).first;
    changed(key, &it->second);
}
bool Prefs::hasKey(std::string_view key) { return gValues.find(key) != gValues.end(); }
void Prefs::deleteKey(std::string_view key) {
    if (auto it = gValues.find(key); it != gValues.end()) {
        gValues.erase(it);
        changed(key, nullptr);
    }
}
int Prefs::keyCount() { return int(gValues.size()); }
bool Prefs::isDirty() { return gDirty; }

std::string Prefs::toText() {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : gValues) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ": ";
        if (auto* i = std::get_if<int>(&v))
            out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v))
            out += formatJsonFloat(*f);
        else
            out += nlohmann::json(std::get<std::string>(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

bool Prefs::loadFromText(std::string_view text) {
    Store s;
    if (!parseInto(text, s)) return false;
    gValues = std::move(s);
    return true;
}

bool Prefs::save() {
    if (Trace::enabled()) Trace::event("save");
    if (gFile.empty()) {
        gDirty = false;
        return true;
    }
    fs::path tmp = gFile;
    tmp += ".tmp";
    if (!writeDurably(tmp, toText())) {
        Log::error("cannot write preferences " + tmp.string() + ": " + errnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    std::error_code ec;
    if (gFileGood && fs::exists(gFile, ec) && !keepBackup(gFile, backupFile()))
        Log::error("cannot keep a backup of preferences " + gFile.string() + ": " + errnoText());
    if (::rename(tmp.c_str(), gFile.c_str()) != 0) {
        Log::error("cannot replace preferences " + gFile.string() + ": " + errnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(gFile.parent_path());
    gFileGood = true;
    gDirty = false;
    return true;
}

bool Prefs::saveIfDirty() { return gDirty ? save() : true; }

}  // namespace platform
