/*
 * Escapes text byte by byte for use in a URL, and opens URLs by recording them first, then tracing
 * them, then calling the opener if one is set.
 */
#include "platform/Url.hpp"

#include "platform/Log.hpp"
#include "platform/Trace.hpp"

namespace platform {
namespace {
Url::Opener gOpener = nullptr;
std::vector<std::string> gOpened;
}  // namespace

std::string Url::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case, each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            // High half first: a space, 0x20, gives digits 2 and 0.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

void Url::open(std::string_view url) {
    gOpened.emplace_back(url);
    Log::debug("open url " + std::string(url));
    if (Trace::enabled()) Trace::event("url", {{"url", std::string(url)}});
    // The pointer passed is into the stored copy, which is null-terminated; url itself need not
    // be.
    if (gOpener && !gOpener(gOpened.back().c_str())) Log::error("could not open " + gOpened.back());
}

void Url::setOpener(Opener opener) { gOpener = opener; }
const std::vector<std::string>& Url::opened() { return gOpened; }
void Url::clearOpened() { gOpened.clear(); }

}  // namespace platform
