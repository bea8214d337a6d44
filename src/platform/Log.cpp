/*
 * Both log levels pass through one function that decides separately about memory and stderr, using
 * flags shared by the whole process.
 */
#include "platform/Log.hpp"

#include <charconv>
#include <cstdio>

namespace platform {
namespace {
bool gDebugToStderr =
#ifdef BALL_DEV_BUILD
    true;
#else
    false;
#endif
bool gQuiet = false;
bool gCapturing = false;
std::vector<Log::Line> gLines;

void emit(bool isError, std::string_view line) {
    // Recorded before the quiet test, so a silenced test can still assert on its lines.
    if (gCapturing) gLines.push_back({isError, std::string(line)});
    if (gQuiet) return;
    if (isError || gDebugToStderr) {
        // A string_view need not end in a null byte, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", int(line.size()), line.data());
    }
}
}  // namespace

void Log::debug(std::string_view line) { emit(false, line); }
void Log::error(std::string_view line) { emit(true, line); }
void Log::setDebugToStderr(bool on) { gDebugToStderr = on; }
bool Log::debugToStderr() { return gDebugToStderr; }
void Log::setQuiet(bool quiet) { gQuiet = quiet; }
void Log::beginCapture() {
    gLines.clear();
    gCapturing = true;
}
// The records stay readable until the next beginCapture.
void Log::endCapture() { gCapturing = false; }
const std::vector<Log::Line>& Log::captured() { return gLines; }
bool Log::capturedContains(std::string_view needle) {
    for (const auto& l : gLines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

std::string formatFloat(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator; res.ptr marks the end of the text.
    return std::string(buf, res.ptr);
}

}  // namespace platform
