#pragma once
// Diagnostic lines kept in memory so a player can mail them to support from the
// score screen. The text has a fixed capacity reserved once: appending never
// allocates, and when it is full the oldest lines make room for new ones, with
// a marker line at the front saying that some were dropped.
#include <string>
#include <string_view>

namespace game {

class emailLog {
public:
    /// Where the debug mail goes (a build setting, BALL_SUPPORT_EMAIL).
    static std::string_view supportAddress();
    /// Bytes of text kept (the newest lines win).
    static constexpr std::size_t kCapacity = 16 * 1024;
    /// The first line of the text once older lines have been dropped.
    static constexpr std::string_view kDroppedMarker = "\n[older lines dropped]";
    /// The longest mail URL handed to the system; longer ones are refused by
    /// some mail programs, so the body keeps only the newest lines that fit.
    static constexpr std::size_t kMaxUrlLength = 2000;
    static constexpr std::string_view kSubject = "[ZQDEBUG]fromScores";

    static inline bool doLogInConsole = false;

    /// Appends "\n" + line (also to the debug log in development or when doLogInConsole).
    static void Log(std::string_view line);
    static void clearLogString();
    static const std::string& emailText();
    /// Opens the mail program with the collected text (the dialog's yes callback).
    static void SendEmail(int uselessInt);
    /// The mailto URL SendEmail opens: at most kMaxUrlLength characters.
    static std::string mailUrl();
    /// Percent-escaped text, spaces as %20 (never "+"), line breaks as %0A.
    static std::string MyEscapeURL(std::string_view url);
};

/// Decimal digits grouped in threes from the right, joined with ".": 1234567 -> "1.234.567";
/// a negative number is "-" and its grouped absolute value.
std::string addDotsToNumber(long long number);

}  // namespace game
