/*
 * Turns script text into a list of events once, then replays it through a cursor that only moves
 * forward. Parsing does the checking: frames never decrease, and each move or up follows a down.
 * Playback relies on that order and checks nothing again. The cursor and the last touch position
 * persist between calls to apply, so one instance serves one run.
 */
#include "platform/InputScript.hpp"

#include <charconv>
#include <cmath>

#include "platform/Resources.hpp"

namespace platform {
namespace {

// Splits on runs of spaces and tabs without copying: the results are views into the line and are
// valid only while the script text lives. Trailing blanks leave j equal to i, so no empty word is
// produced.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be consumed, so "12x" fails although from_chars reads 12 from it. "-1"
// parses and is then refused by the range test.
bool parseFrame(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// from_chars also reads "inf" and "nan", which the finite test turns away. Both ends count as
// valid: 0 and 1 are the screen edges.
bool parseFraction(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0.0f && out <= 1.0f;
}

bool validKeyName(std::string_view s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return !s.empty();
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view name, std::string& error) {
    using Kind = Event::Kind;
    InputScript script;
    bool fingerDown = false;
    int64_t lastFrame = 0;
    int lineNo = 0;
    size_t pos = 0;
    // Captures the line counter by reference, so a message names the line being read when it is
    // called.
    auto fail = [&](const std::string& what) {
        error = std::string(name) + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    // The test is <= so that a last line without a newline, or an empty text, still takes one
    // pass. For "5 back\n" (7 characters) the second pass starts at 7, sees an empty line and sets
    // pos to 8, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // A CRLF file leaves '\r' on the line, and words() would keep it as part of the last word,
        // making "up" an unknown event.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = words(line);
        if (w.empty()) continue;

        Event e;
        e.line = lineNo;
        if (!parseFrame(w[0], e.frame)) return fail("'" + std::string(w[0]) + "' is not a frame number");
        // Equal frames pass, so several events can share a frame and are applied in file order.
        if (e.frame < lastFrame)
            return fail("frame " + std::to_string(e.frame) + " is before frame " + std::to_string(lastFrame) +
                        " of an earlier line");
        lastFrame = e.frame;
        if (w.size() < 2) return fail("missing event after the frame number");
        std::string_view verb = w[1];
        // Counts the frame and the verb too. Verbs with arguments compare the count before they
        // read w[2] or w[3]; the shared test after the chain catches extra words on the others.
        // There w has at least two words, so a mismatch means too many and w[wantWords] exists.
        size_t wantWords = 2;
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? Kind::Down : Kind::Move;
            wantWords = 4;
            if (w.size() != wantWords) return fail(std::string(verb) + " needs X and Y");
            if (!parseFraction(w[2], e.x) || !parseFraction(w[3], e.y))
                return fail("X and Y must be numbers from 0 to 1");
            if (e.kind == Kind::Down && fingerDown) return fail("down while the finger is already down");
            if (e.kind == Kind::Move && !fingerDown) return fail("move while no finger is down");
            fingerDown = true;
        } else if (verb == "up") {
            e.kind = Kind::Up;
            if (!fingerDown) return fail("up while no finger is down");
            fingerDown = false;
        } else if (verb == "back") {
            e.kind = Kind::Back;
        } else if (verb == "background") {
            e.kind = Kind::Background;
        } else if (verb == "foreground") {
            e.kind = Kind::Foreground;
        } else if (verb == "key") {
            e.kind = Kind::Key;
            wantWords = 3;
            if (w.size() != wantWords || !validKeyName(w[2]))
                return fail("key needs one key name (letters, digits, _)");
            e.key = std::string(w[2]);
        } else {
            return fail("unknown event '" + std::string(verb) + "'");
        }
        if (w.size() != wantWords) return fail("unexpected '" + std::string(w[wantWords]) + "' at the end of the line");
        script.events_.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    auto text = readFile(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

// A second call for the same frame adds nothing, because the cursor has already passed its events.
void InputScript::apply(int64_t frame, int width, int height, FrameEvents& out) {
    using Kind = Event::Kind;
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move:
                // Y is flipped from top-left to bottom-left origin: on 1136 x 640, "0.25 0.25"
                // becomes pixel (284, 480).
                lastPixel_ = {e.x * float(width), (1.0f - e.y) * float(height)};
                out.pointers.push_back({0, lastPixel_, e.kind == Kind::Down ? TouchPhase::Began : TouchPhase::Moved});
                break;
            case Kind::Up:
                // An up line carries no position, so the touch ends where the last applied down or
                // move left it.
                out.pointers.push_back({0, lastPixel_, TouchPhase::Ended});
                break;
            case Kind::Back:
                out.backKey = true;
                break;
            case Kind::Background:
                // There is one notice per frame: with background and foreground on the same frame,
                // the later line wins.
                out.pauseNotice = 1;
                break;
            case Kind::Foreground:
                out.pauseNotice = 0;
                break;
            case Kind::Key:
                out.keys.push_back(e.key);
                break;
        }
    }
}

}  // namespace platform
