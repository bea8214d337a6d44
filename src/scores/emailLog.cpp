#include "scores/emailLog.hpp"

#include <cstring>

#include "platform/Build.hpp"
#include "platform/Log.hpp"
#include "platform/Url.hpp"

namespace game {

namespace {

// The buffer is reserved at program start, so logging during play never allocates.
std::string gText = [] {
    std::string s;
    s.reserve(emailLog::kCapacity);
    return s;
}();

std::string& text() { return gText; }

/// Drops whole lines from the front until `needed` more bytes fit.
void makeRoom(std::string& t, std::size_t needed) {
    if (t.size() + needed <= emailLog::kCapacity) return;
    std::size_t cut = t.size() + needed - emailLog::kCapacity;
    std::size_t nextLine = t.find('\n', cut);
    t.erase(0, nextLine == std::string::npos ? t.size() : nextLine);
}

}  // namespace

void emailLog::Log(std::string_view line) {
    if (platform::Build::isDev() || doLogInConsole) platform::Log::debug(line);
    std::string& t = text();
    std::size_t add = line.size() + 1;
    if (add > kCapacity) {
        line = line.substr(line.size() - (kCapacity - 1));
        add = kCapacity;
    }
    makeRoom(t, add);
    t.push_back('\n');
    t.append(line);
}

void emailLog::clearLogString() { text().clear(); }

const std::string& emailLog::emailText() { return text(); }

std::string emailLog::MyEscapeURL(std::string_view url) {
    // The engine's escaping already writes a space as %20 (never "+").
    return platform::Url::escape(url);
}

void emailLog::SendEmail(int /*uselessInt*/) {
    std::string url = "mailto:" + std::string(kSupportAddress) + "?subject=" + MyEscapeURL("[ZQDEBUG]fromScores") +
                      "&body=" + MyEscapeURL(text());
    platform::Url::open(url);
}

std::string addDotsToNumber(long long number) {
    bool negative = number < 0;
    std::string digits = std::to_string(negative ? -(number + 1) + 1ULL : static_cast<unsigned long long>(number));
    std::string out;
    std::size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out.push_back('.');
        out.append(digits, i, 3);
    }
    return negative ? "-" + out : out;
}

}  // namespace game
