#pragma once
// Diagnostic lines kept in memory so a player can mail them to support from the
// score screen. The text has a fixed capacity reserved once: appending never
// allocates, and when it is full the oldest lines make room for new ones.
#include <string>
#include <string_view>

namespace game {

class emailLog {
public:
    /// Where the debug mail goes.
    static constexpr std::string_view kSupportAddress = "support@rollon-game.example";
    /// Bytes of text kept (the newest lines win).
    static constexpr std::size_t kCapacity = 64 * 1024;

    static inline bool doLogInConsole = false;

    /// Appends "\n" + line (also to the debug log in development or when doLogInConsole).
    static void Log(std::string_view line);
    static void clearLogString();
    static const std::string& emailText();
    /// Opens the mail program with the collected text (the dialog's yes callback).
    static void SendEmail(int uselessInt);
    /// Percent-escaped text, spaces as %20.
    static std::string MyEscapeURL(std::string_view url);
};

/// Decimal digits grouped in threes from the right, joined with ".": 1234567 -> "1.234.567".
std::string addDotsToNumber(long long number);

}  // namespace game
