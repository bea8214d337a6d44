#pragma once
// The per-frame trace (--trace FILE): one JSON object a line. Subsystems add
// frame fields through providers and record events as they happen; the App
// writes the line at the end of each frame. Everything here is a no-op while
// tracing is off, so callers need no checks of their own.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Trace {
public:
    static bool enabled();
    /// Opens the file; false (logged) when it cannot be written.
    static bool open(const std::string& file);
    /// Flushes and closes the file. False when some of the trace could not be
    /// written (logged once, when it happened).
    static bool close();
    /// Whether a write has failed since open: the trace on disk is incomplete.
    static bool failed();

    /// Adds {"type": type, ...fields} to this frame's "events" list.
    static void event(const std::string& type, nlohmann::json fields = nlohmann::json::object());
    /// A provider fills key in every frame line (replaces one of the same key).
    static void setProvider(const std::string& key, std::function<nlohmann::json()> fn);
    static void removeProvider(const std::string& key);
    /// Sets one field of the current frame line directly.
    static void setField(const std::string& key, nlohmann::json value);

    /// Writes the line for this frame and starts the next (called by the App).
    /// False once a write has failed; tracing then stops.
    static bool endFrame(int64_t frame, const std::string& sceneName);
};

}  // namespace platform
