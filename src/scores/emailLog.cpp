#include "scores/emailLog.hpp"

#include "platform/Build.hpp"
#include "platform/Log.hpp"
#include "platform/Url.hpp"

#ifndef BALL_SUPPORT_EMAIL
#define BALL_SUPPORT_EMAIL "support@ball-game.example"
#endif

namespace game {

namespace {

// The buffer is reserved at program start, so logging during play never allocates.
std::string gText = [] {
    std::string s;
    s.reserve(emailLog::kCapacity);
    return s;
}();

std::string& text() { return gText; }

bool startsWithMarker(const std::string& t) { return t.starts_with(emailLog::kDroppedMarker); }

/// Drops whole lines from the front until `needed` more bytes fit behind the
/// marker, and puts the marker in front. Works in place: the capacity holds.
void makeRoom(std::string& t, std::size_t needed) {
    if (t.size() + needed <= emailLog::kCapacity) return;
    const std::size_t marker = emailLog::kDroppedMarker.size();
    std::size_t body = startsWithMarker(t) ? marker : 0;  // where the kept lines start
    const std::size_t keep = emailLog::kCapacity - marker - needed;
    std::size_t cut = t.size() - body > keep ? t.size() - keep : body;
    // Cut at the start of a line (each line begins with its "\n").
    std::size_t nextLine = t.find('\n', cut);
    if (nextLine == std::string::npos) nextLine = t.size();
    t.replace(0, nextLine, emailLog::kDroppedMarker);
}

bool plainInUrl(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

std::size_t escapedLength(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += plainInUrl(c) ? 1 : 3;
    return n;
}

/// Where the newest part of `t` starts that, escaped and behind the marker,
/// takes at most `budget` characters: at a line start when one fits, else at a
/// character start (never inside a UTF-8 sequence).
std::size_t newestPartThatFits(std::string_view t, std::size_t budget) {
    if (escapedLength(t) <= budget) return 0;
    const std::size_t markerLen = escapedLength(emailLog::kDroppedMarker);
    if (budget <= markerLen) return t.size();
    budget -= markerLen;
    std::size_t used = 0, start = t.size();
    while (start > 0) {
        const std::size_t add = plainInUrl(static_cast<unsigned char>(t[start - 1])) ? 1 : 3;
        if (used + add > budget) break;
        used += add;
        --start;
    }
    if (std::size_t line = t.find('\n', start); line != std::string_view::npos) return line;
    while (start < t.size() && (static_cast<unsigned char>(t[start]) & 0xC0) == 0x80) ++start;
    return start;
}

}  // namespace

std::string_view emailLog::supportAddress() { return BALL_SUPPORT_EMAIL; }

void emailLog::Log(std::string_view line) {
    if (platform::Build::isDev() || doLogInConsole) platform::Log::debug(line);
    std::string& t = text();
    // A line longer than the whole buffer keeps its end.
    const std::size_t room = kCapacity - kDroppedMarker.size() - 1;
    if (line.size() > room) line = line.substr(line.size() - room);
    makeRoom(t, line.size() + 1);
    t.push_back('\n');
    t.append(line);
}

void emailLog::clearLogString() { text().clear(); }

const std::string& emailLog::emailText() { return text(); }

std::string emailLog::MyEscapeURL(std::string_view url) {
    // The engine's escaping already writes a space as %20 (never "+").
    return platform::Url::escape(url);
}

std::string emailLog::mailUrl() {
    std::string url = "mailto:" + std::string(supportAddress()) + "?subject=" + MyEscapeURL(kSubject) + "&body=";
    const std::string& t = text();
    const std::size_t budget = url.size() < kMaxUrlLength ? kMaxUrlLength - url.size() : 0;
    const std::size_t from = newestPartThatFits(t, budget);
    if (from > 0) url += MyEscapeURL(kDroppedMarker);
    url += MyEscapeURL(std::string_view(t).substr(from));
    return url;
}

void emailLog::SendEmail(int /*uselessInt*/) { platform::Url::open(mailUrl()); }

std::string addDotsToNumber(long long number) {
    const bool negative = number < 0;
    // The absolute value without overflow, also for the most negative number.
    const unsigned long long magnitude =
        negative ? static_cast<unsigned long long>(-(number + 1)) + 1ULL : static_cast<unsigned long long>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (negative) out.push_back('-');
    std::size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out.push_back('.');
        out.append(digits, i, 3);
    }
    return out;
}

}  // namespace game
