#pragma once
// Parametric SVG files: "NAME@N.svg" renders N images NAME0..NAME{N-1}; every
// {{expr}} in its text is replaced by the expression's value for that frame.
#include <optional>
#include <string>
#include <string_view>

namespace bake {

struct ParametricName {
    std::string base;
    int count = 0;
};

/// "coin@25" -> {"coin", 25}; nullopt for a plain name. Throws BakeError for "x@", "x@0", "x@abc".
std::optional<ParametricName> parseParametricName(const std::string& stem, const std::string& file);

/// Replaces every {{expr}} for frame f of n. Throws BakeError naming `file` on a bad expression.
std::string expandTemplate(std::string_view text, int f, int n, const std::string& file);

}  // namespace bake
