#include "platform/Prefs.hpp"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/PrefsFile.hpp"
#include "platform/Resources.hpp"
#include "platform/Trace.hpp"

namespace platform {
namespace fs = std::filesystem;
using namespace prefsfile;

namespace {
using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// A key's first write takes one of these entries, made ahead with room for a
// key of kSpareKeyLength characters, so it does not allocate in play (the
// wallet's coins are first stored at the first run's end). The game writes
// about 45 keys, most of them at start-up.
constexpr int kSpareEntries = 64;
constexpr size_t kSpareKeyLength = 40;

std::vector<Store::node_type> makeSpares() {
    std::vector<Store::node_type> spares;
    spares.reserve(kSpareEntries);
    Store maker;
    for (int i = 0; i < kSpareEntries; ++i) {
        std::string key(kSpareKeyLength, ' ');
        key += std::to_string(i);
        auto node = maker.extract(maker.emplace(std::move(key), 0).first);
        node.key().clear();  // keeps its capacity
        spares.push_back(std::move(node));
    }
    return spares;
}

struct State {
    Store values;
    std::vector<Store::node_type> spares = makeSpares();
    fs::path file;
    bool dirty = false;
    // Whether the file on disk now is a complete, readable copy worth keeping as
    // the backup. A damaged file never replaces a good backup.
    bool fileGood = false;
    int fileKeys = 0;    // keys in the file on disk now (as loaded or last written)
    int loadedKeys = 0;  // keys loaded at open: the backup is never refreshed from less
    bool readOnly = false;
    // The file on disk is damaged or odd: it is kept aside before the first save over it.
    bool keepAside = false;
    std::string asideText;  // its bytes, for when a link cannot be made
    FileLock lock;
    // Failed saves: how many in a row, when the next may be tried, when one was last logged.
    int failures = 0;
    double nextTry = 0;
    double lastLogged = 0;
};
State g;
Prefs::PrefDirProvider gPrefDirProvider = nullptr;

// The entry of `key`, made with `v` when there is none (from a spare while any is left).
template <class V>
Store::iterator entry(std::string_view key, V&& v) {
    auto it = g.values.find(key);
    if (it != g.values.end()) {
        it->second = std::forward<V>(v);
        return it;
    }
    if (g.spares.empty()) return g.values.emplace(std::string(key), std::forward<V>(v)).first;
    Store::node_type node = std::move(g.spares.back());
    g.spares.pop_back();
    node.key().assign(key);
    node.mapped() = std::forward<V>(v);
    return g.values.insert(std::move(node)).position;
}

// Marks the store changed and traces the write: {"type":"pref","key":K,"value":V},
// V null when the key was deleted.
void changed(std::string_view key, const Value* v) {
    g.dirty = true;
    if (!Trace::enabled()) return;
    nlohmann::json value;
    if (auto* f = v ? std::get_if<float>(v) : nullptr)
        value = std::isfinite(*f) ? nlohmann::json::parse(formatFloat(*f)) : nlohmann::json();  // as the file writes it
    else if (v)
        std::visit([&](const auto& x) { value = x; }, *v);
    Trace::event("pref", {{"key", std::string(key)}, {"value", std::move(value)}});
}

// Reads the members of a flat JSON object as they stream by, so that a file
// damaged half-way still gives the keys before the damage. Members of a type
// the store does not hold are listed in `dropped` with what they were.
class FlatObjectReader : public nlohmann::json::json_sax_t {
public:
    Store values;
    std::vector<std::pair<std::string, const char*>> dropped;
    bool topIsObject = false;

    bool null() override { return scalarDropped("null"); }
    bool boolean(bool) override { return scalarDropped("a boolean"); }
    bool number_integer(number_integer_t v) override {
        if (depth_ != 1) return true;
        if (v >= INT_MIN && v <= INT_MAX)
            values[key_] = int(v);
        else
            dropped.emplace_back(key_, "an integer beyond 32 bits");
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (depth_ != 1) return true;
        if (v <= uint64_t(INT_MAX))
            values[key_] = int(v);
        else
            dropped.emplace_back(key_, "an integer beyond 32 bits");
        return true;
    }
    bool number_float(number_float_t v, const string_t&) override {
        if (depth_ != 1) return true;
        // A number beyond float range cannot be stored or written back.
        if (float f = float(v); std::isfinite(f))
            values[key_] = f;
        else
            dropped.emplace_back(key_, "a number beyond the range of a float");
        return true;
    }
    bool string(string_t& v) override {
        if (depth_ == 1) values[key_] = std::move(v);
        return true;
    }
    bool binary(binary_t&) override { return scalarDropped("binary data"); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) topIsObject = true;
        if (depth_ == 1) dropped.emplace_back(key_, "an object");
        return depth_++ > 0 || topIsObject;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return false;  // not an object at all
        if (depth_ == 1) dropped.emplace_back(key_, "an array");
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool scalarDropped(const char* what) {
        if (depth_ == 0) return false;
        if (depth_ == 1) dropped.emplace_back(key_, what);
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

// Reads file text. `complete` is true when the text is one whole JSON object;
// otherwise the reader holds the members read before the damage (if any).
bool readText(std::string_view text, FlatObjectReader& reader) {
    bool complete = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    // Members read are worth something only inside an object.
    if (!reader.topIsObject) reader.values.clear();
    return complete && reader.topIsObject;
}

void logDropped(const fs::path& file, const FlatObjectReader& reader) {
    for (const auto& [key, what] : reader.dropped)
        Log::error("preferences " + file.string() + ": \"" + key + "\" holds " + what +
                   ", not an integer, number or string; ignored");
}

bool shareAKey(const Store& a, const Store& b) {
    for (const auto& [k, v] : a)
        if (b.find(k) != b.end()) return true;
    return false;
}

std::string withPid(const fs::path& p, const char* suffix) { return p.string() + suffix + std::to_string(::getpid()); }

// Removes temporary files that a copy of the game killed mid-save left behind.
// Only called while holding the lock, so no other copy is writing them.
void removeStaleTemporaries(const fs::path& file) {
    std::error_code ec;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = file.filename().string();
    const std::string prefixes[] = {name + ".tmp", name + ".bak.tmp"};
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        for (const auto& prefix : prefixes)
            if (n.compare(0, prefix.size(), prefix) == 0 && (n.size() == prefix.size() || n[prefix.size()] == '-')) {
                fs::remove(it->path(), ec);
                break;
            }
    }
}

// NAME.damaged-YYYYMMDD-hhmmss, with -2, -3 ... when that name is taken.
fs::path asideName(const fs::path& file) {
    const LocalDateTime t = Clock::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%08d-%06d", t.dateNumber(), t.timeNumber());
    const std::string base = file.string() + ".damaged-" + stamp;
    fs::path p = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(p, ec)) && n < 1000; ++n) p = base + "-" + std::to_string(n);
    return p;
}

// Keeps the damaged file beside the preferences before it is saved over.
bool keepDamagedAside() {
    const fs::path aside = asideName(g.file);
    const fs::path staging = withPid(aside, ".tmp-");
    if (!keepCopy(g.file, aside, staging)) {
        // The file may have gone meanwhile; the bytes read at start still count.
        if (!writeDurably(staging, g.asideText) || ::rename(staging.c_str(), aside.c_str()) != 0) {
            ::unlink(staging.c_str());
            return false;
        }
    }
    Log::error("kept the damaged preferences " + g.file.string() + " as " + aside.string());
    g.keepAside = false;
    g.asideText.clear();
    return true;
}

// A failed save: the next attempt waits 1, 2, 4 ... up to 60 seconds, and the
// log hears of it the first time and then at most once a minute.
void saveFailed(const std::string& why) {
    const double now = Clock::monotonicSeconds();
    ++g.failures;
    g.nextTry = now + std::min(60.0, std::ldexp(1.0, std::min(g.failures - 1, 6)));
    if (g.failures == 1) {
        Log::error("cannot save preferences " + g.file.string() + ": " + why +
                   "; progress cannot be saved until this is fixed (the game keeps trying)");
        g.lastLogged = now;
    } else if (now - g.lastLogged >= 60.0) {
        Log::error("still cannot save preferences " + g.file.string() + ": " + why + " (" + std::to_string(g.failures) +
                   " attempts failed)");
        g.lastLogged = now;
    }
}

std::string formatJsonFloat(float v) {
    if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity; the key is dropped on load
    std::string s = formatFloat(v);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}
}  // namespace

void Prefs::resetInMemory() {
    g.values.clear();
    g.spares = makeSpares();
    g.file.clear();
    g.dirty = false;
    g.fileGood = false;
    g.fileKeys = g.loadedKeys = 0;
    g.readOnly = false;
    g.keepAside = false;
    g.asideText.clear();
    g.lock.release();
    g.failures = 0;
    g.nextTry = g.lastLogged = 0;
}

const fs::path& Prefs::file() { return g.file; }

fs::path Prefs::backupFile() {
    if (g.file.empty()) return {};
    fs::path b = g.file;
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

bool Prefs::open(const fs::path& given, std::string* error) {
    resetInMemory();
    auto refuse = [&](const std::string& why) {
        resetInMemory();
        if (error) *error = why;
        return false;
    };
    std::string linkError;
    const fs::path f = followLinks(given, linkError);
    if (f.empty()) return refuse(linkError);

    ReadResult main = readRegular(f);
    if (main.status == ReadResult::NotRegular)
        return refuse(f.string() + " is " + main.error + ", not a preference file; give a regular file");
    g.file = f;
    if (main.status == ReadResult::Unreadable) {
        // Not damaged: the file may be fine once its permissions or disk are.
        g.readOnly = true;
        Log::error("cannot read preferences " + f.string() + ": " + main.error +
                   "; running on defaults, and this run does not save over the file");
        return true;
    }

    std::error_code ec;
    if (f.has_parent_path()) fs::create_directories(f.parent_path(), ec);
    fs::path lockFile = f;
    lockFile += ".lock";
    switch (g.lock.acquire(lockFile)) {
        case FileLock::Locked:
            removeStaleTemporaries(f);
            break;
        case FileLock::HeldElsewhere:
            g.readOnly = true;
            Log::error("another copy of the game is using preferences " + f.string() +
                       "; this copy reads them but saves nothing");
            break;
        case FileLock::Unavailable:
            break;  // an unwritable folder: saves say so
    }

    FlatObjectReader fromMain;
    const bool mainWhole = main.status == ReadResult::Ok && readText(main.text, fromMain);

    const fs::path bak = backupFile();
    ReadResult backup = readRegular(bak);
    FlatObjectReader fromBackup;
    const bool backupWhole = backup.status == ReadResult::Ok && readText(backup.text, fromBackup);

    auto takeMain = [&] {
        g.values = std::move(fromMain.values);
        g.fileGood = true;
        g.fileKeys = g.loadedKeys = int(g.values.size());
        logDropped(f, fromMain);
    };
    auto markAside = [&] {
        g.keepAside = true;
        g.asideText = std::move(main.text);
    };
    auto restoreBackup = [&](const std::string& what) {
        g.values = std::move(fromBackup.values);
        g.loadedKeys = int(g.values.size());
        g.dirty = true;  // the next save writes the restored values over the file
        Log::error("preferences " + f.string() + " " + what + "; restored the backup " + bak.string());
        logDropped(bak, fromBackup);
    };

    if (mainWhole) {
        // A whole object that shares nothing with a backup holding keys is not
        // this game's progress (an emptied or foreign file): the backup wins.
        if (backupWhole && !fromBackup.values.empty() && !shareAKey(fromMain.values, fromBackup.values)) {
            logDropped(f, fromMain);
            markAside();
            restoreBackup("hold none of the backup's keys (kept aside at the next save)");
        } else {
            takeMain();
        }
        return true;
    }
    if (main.status == ReadResult::Missing) {
        if (backupWhole)
            restoreBackup("are missing");
        else if (backup.status != ReadResult::Missing)
            Log::error("preferences " + f.string() + " are missing and the backup " + bak.string() +
                       " cannot be used; starting with defaults");
        return true;  // neither: the first run
    }
    // Read whole, but damaged.
    markAside();
    if (backupWhole) {
        restoreBackup("are damaged (kept aside at the next save)");
        return true;
    }
    g.values = std::move(fromMain.values);
    g.loadedKeys = int(g.values.size());
    g.dirty = !g.values.empty();
    Log::error("preferences " + f.string() + " are damaged and no usable backup exists; " +
               (g.values.empty() ? std::string("starting with defaults")
                                 : "kept the " + std::to_string(g.values.size()) +
                                       " settings read before the damage, the rest start from defaults") +
               " (the file is kept aside at the next save)");
    logDropped(f, fromMain);
    return true;
}

int Prefs::getInt(std::string_view key, int fallback) {
    auto it = g.values.find(key);
    if (it == g.values.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float Prefs::getFloat(std::string_view key, float fallback) {
    auto it = g.values.find(key);
    if (it == g.values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    auto it = g.values.find(key);
    if (it == g.values.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void Prefs::setInt(std::string_view key, int v) { changed(key, &entry(key, v)->second); }
void Prefs::setFloat(std::string_view key, float v) { changed(key, &entry(key, v)->second); }
void Prefs::setString(std::string_view key, std::string_view v) { changed(key, &entry(key, std::string(v))->second); }
bool Prefs::hasKey(std::string_view key) { return g.values.find(key) != g.values.end(); }
void Prefs::deleteKey(std::string_view key) {
    if (auto it = g.values.find(key); it != g.values.end()) {
        g.values.erase(it);
        changed(key, nullptr);
    }
}
int Prefs::keyCount() { return int(g.values.size()); }
bool Prefs::isDirty() { return g.dirty; }

std::string Prefs::toText() {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : g.values) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ": ";
        if (auto* i = std::get_if<int>(&v))
            out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v))
            out += formatJsonFloat(*f);
        else
            out +=
                nlohmann::json(std::get<std::string>(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

bool Prefs::loadFromText(std::string_view text) {
    FlatObjectReader reader;
    if (!readText(text, reader)) return false;
    g.values = std::move(reader.values);
    return true;
}

bool Prefs::readOnly() { return g.readOnly; }

bool Prefs::save() {
    if (Trace::enabled()) Trace::event("save");
    if (g.file.empty()) {
        g.dirty = false;
        return true;
    }
    if (g.readOnly) {
        g.dirty = false;  // said once when opened
        return false;
    }
    if (g.keepAside && !keepDamagedAside()) {
        saveFailed("cannot keep the damaged file aside (" + errnoText() + "), so it is not saved over");
        return false;
    }
    const fs::path tmp = withPid(g.file, ".tmp-");
    if (!writeDurably(tmp, toText())) {
        saveFailed("cannot write " + tmp.string() + ": " + errnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    std::error_code ec;
    if (g.fileGood && g.fileKeys >= g.loadedKeys && fs::exists(g.file, ec)) {
        const fs::path bak = backupFile();
        if (!keepCopy(g.file, bak, withPid(bak, ".tmp-")))
            Log::error("cannot keep a backup of preferences " + g.file.string() + ": " + errnoText());
    }
    if (::rename(tmp.c_str(), g.file.c_str()) != 0) {
        saveFailed("cannot replace it: " + errnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(g.file.parent_path());
    if (g.failures > 0) Log::error("preferences " + g.file.string() + " saved again");
    g.failures = 0;
    g.nextTry = 0;
    g.fileGood = true;
    g.fileKeys = int(g.values.size());
    g.dirty = false;
    return true;
}

bool Prefs::saveIfDirty() {
    if (!g.dirty) return true;
    if (g.failures > 0 && Clock::monotonicSeconds() < g.nextTry) return false;
    return save();
}

}  // namespace platform
