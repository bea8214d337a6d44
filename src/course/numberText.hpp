#pragma once
// Strict, locale-independent number reading for the level piece file:
// decimals are an optional '-', digits with an optional '.' part; integers
// an optional '-' and digits. Nothing else (no blanks, '+', exponents, inf/nan).
#include <optional>
#include <string_view>

namespace course {

std::optional<float> parseDecimal(std::string_view text);
std::optional<int> parseInteger(std::string_view text);

}  // namespace course
