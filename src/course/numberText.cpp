/*
 * Converts a whole field to a number or to nothing: the characters are checked first, then
 * from_chars converts them and reports overflow.
 */
#include "course/numberText.hpp"

#include <charconv>
#include <cmath>

namespace course {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<float> parseDecimal(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // Digits on both sides of the point count together, so "5.", ".5" and "-3" pass, while "-",
    // ".", "+1" and "1e5" are refused.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    float v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // Out-of-range values are reported by from_chars; anything not finite is refused too.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInteger(std::string_view text) {
    // Skips one minus sign; empty text and a lone "-" both end up with nothing left and are
    // refused.
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (!isDigit(text[k])) return std::nullopt;
    int v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace course
