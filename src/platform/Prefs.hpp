#pragma once
// The preference store: integers, floats and strings by key. Backed by one JSON
// file, a flat object of key -> value (integers stay JSON integers, floats are
// JSON numbers with a fraction or exponent, strings are strings), so tools and
// tests can read it directly.
//
// save() writes NAME.tmp-PID, flushes it to disk and renames it over NAME; the
// copy it replaces is kept as NAME.bak first, so at every moment NAME is a
// complete file. NAME must be a regular file (a symlink is followed and its
// target replaced in the target's folder); anything else there is refused.
//
// Nothing the game cannot read is lost:
//  - a file that cannot be opened or read is left alone: the store runs on
//    defaults in memory and never writes it (one log line);
//  - a file read whole that does not parse is damaged: the backup is restored,
//    or without one the keys readable up to the damage; before the first save
//    over it, it is kept as NAME.damaged-YYYYMMDD-hhmmss;
//  - a file sharing no key with a backup that has keys is treated as damaged;
//  - the backup is only refreshed from a file holding at least as many keys as
//    the one loaded;
//  - NAME.lock is held while the store is open: a second running copy reads
//    the file but never writes it (one log line).
// Failed saves are retried with a growing pause (up to a minute) and logged at
// most once a minute; the first failure says progress cannot be saved.
// The App saves when the game goes to the background, at the end of any frame
// that changed a value, and at quit. Without a file (tests, headless runs
// without --prefs) the store lives in memory.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Prefs {
public:
    /// Selects the file and loads it (damaged -> backup -> readable part -> empty,
    /// logged). False, with `error` set and the store left in memory only, when
    /// something other than a regular file is at the path.
    static bool open(const std::filesystem::path& file, std::string* error = nullptr);
    /// Empties the store and detaches it from any file.
    static void resetInMemory();
    /// The regular file written (the target when the given path is a symlink).
    static const std::filesystem::path& file();
    static std::filesystem::path backupFile();

    /// The default file: <platform pref dir>/prefs.json, where the pref dir comes
    /// from the provider a window build installs, else $XDG_DATA_HOME/ball
    /// or ~/.local/share/ball. Empty when none can be found.
    static std::filesystem::path defaultFile();
    using PrefDirProvider = std::filesystem::path (*)();
    static void setPrefDirProvider(PrefDirProvider provider);

    /// A get with a missing key or a value of another type returns the fallback.
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    /// A set replaces the value and its type. Each one records a "pref" trace event.
    static void setInt(std::string_view key, int v);
    static void setFloat(std::string_view key, float v);
    static void setString(std::string_view key, std::string_view v);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static int keyCount();

    /// Writes the file now. True when written or when there is no file; false on
    /// failure (logged at most once a minute) or when the store is read-only.
    static bool save();
    /// Saves when something changed since the last save, unless a failed save
    /// asked to wait before the next attempt.
    static bool saveIfDirty();
    static bool isDirty();
    /// True when the file is never written in this run (unreadable, or another
    /// copy of the game holds it).
    static bool readOnly();

    /// The store as file text.
    static std::string toText();
    /// Replaces the store with the values of file text. False (store unchanged)
    /// when the text is not a whole JSON object; members of other types
    /// (booleans, arrays, integers beyond 32 bits) are skipped.
    static bool loadFromText(std::string_view text);
};

}  // namespace platform
