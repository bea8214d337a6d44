#pragma once
// Scripted input for headless and test runs (`--input FILE`), one event a line:
//   FRAME down X Y | FRAME move X Y | FRAME up | FRAME back
//   FRAME background | FRAME foreground | FRAME key NAME
// X and Y are fractions of the screen with the origin top-left; they become
// drawable pixels with the origin bottom-left, as touches are reported. The
// script drives one finger (id 0). '#' starts a comment; blank lines are fine.
// Frames must not go backwards from one line to the next.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.hpp"

namespace platform {

class InputScript {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Back, Background, Foreground, Key };
        int64_t frame = 0;
        Kind kind = Kind::Down;
        float x = 0, y = 0;  ///< screen fractions, origin top-left (down / move)
        std::string key;     ///< key name (key)
        int line = 0;
    };

    /// Parses script text. On a malformed line returns nullopt and sets `error`
    /// to "NAME:LINE: what is wrong".
    static std::optional<InputScript> parse(std::string_view text, std::string_view name, std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    /// Adds this frame's events to `out` for a drawable of width x height pixels.
    /// Frames are expected in increasing order; skipped frames' events are dropped.
    void apply(int64_t frame, int width, int height, FrameEvents& out);

    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
    Vec2 lastPixel_{0, 0};
};

}  // namespace platform
