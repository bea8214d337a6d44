#pragma once
// Debug and error log. Lines go to stderr (debug lines only when enabled: a
// development build or --log) and, while a capture is active, into memory so
// tests can assert on them.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    static void debug(std::string_view line);
    static void error(std::string_view line);

    /// Whether debug lines reach stderr (error lines always do).
    static void setDebugToStderr(bool on);
    static bool debugToStderr();
    /// Silences stderr entirely (tests that expect errors).
    static void setQuiet(bool quiet);

    struct Line {
        bool isError;
        std::string text;
    };
    /// Starts recording every line in memory (clears earlier records).
    static void beginCapture();
    static void endCapture();
    static const std::vector<Line>& captured();
    /// True when some captured line contains `needle`.
    static bool capturedContains(std::string_view needle);
};

/// Shortest round-trip text of a float with '.', whatever the process locale.
std::string formatFloat(float v);

}  // namespace platform
