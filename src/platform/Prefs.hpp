#pragma once
// The preference store: integers, floats and strings by key. Backed by one JSON
// file, a flat object of key -> value (integers stay JSON integers, floats are
// JSON numbers with a fraction or exponent, strings are strings), so tools and
// tests can read it directly.
//
// save() writes NAME.tmp, flushes it to disk and renames it over NAME; the copy
// it replaces is kept as NAME.bak first, so at every moment NAME is a complete
// file. Opening a damaged file falls back to the backup, then to defaults, with
// one error line, never a crash. The App saves when the game goes to the
// background, at the end of any frame that changed a value, and at quit.
// Without a file (tests, headless runs without --prefs) it lives in memory.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Prefs {
public:
    /// Selects the file and loads it (damaged -> backup -> empty, logged).
    static void open(const std::filesystem::path& file);
    /// Empties the store and detaches it from any file.
    static void resetInMemory();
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

    /// Writes the file now. True when written or when there is no file; false on failure (logged).
    static bool save();
    /// Saves when something changed since the last save.
    static bool saveIfDirty();
    static bool isDirty();

    /// The store as file text.
    static std::string toText();
    /// Replaces the store with the values of file text. False (store unchanged)
    /// when the text is not a JSON object; members of other types (booleans,
    /// arrays, integers beyond 32 bits) are skipped.
    static bool loadFromText(std::string_view text);
};

}  // namespace platform
