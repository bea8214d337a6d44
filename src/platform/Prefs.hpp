#pragma once
// The preference store: integers, floats and strings by key. Backed by one JSON
// file (a flat object; integers stay JSON integers), written atomically on
// save() with the previous good copy kept as NAME.bak. A damaged file falls back
// to the backup, then to defaults, with one log line. Without a file (tests) it
// lives in memory only.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Prefs {
public:
    /// Selects the file and loads it (damaged → backup → empty, logged).
    static void open(const std::filesystem::path& file);
    /// Empties the store and detaches it from any file.
    static void resetInMemory();
    static const std::filesystem::path& file();

    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static void setInt(std::string_view key, int v);
    static void setFloat(std::string_view key, float v);
    static void setString(std::string_view key, std::string_view v);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);

    /// Writes the file now (temporary file, flush, rename; old copy kept). False on failure (logged).
    static bool save();
    /// Saves when something changed since the last save (background, quit).
    static bool saveIfDirty();
};

}  // namespace platform
