#pragma once
// Small arithmetic expressions for parametric SVG frames: numbers, the variables
// f, n, t, pi, + - * / and parentheses, and sin(deg), cos(deg), abs, min, max,
// floor, mod(a,b).
#include <optional>
#include <string>
#include <string_view>

namespace bake {

struct FrameVars {
    double f = 0;  ///< frame index
    double n = 1;  ///< frame count
};

struct ExprResult {
    double value = 0;
    std::string error;  ///< empty on success
};

ExprResult evaluate(std::string_view expr, const FrameVars& vars);

/// Prints a value with at most `decimals` decimals and no trailing zeros ("-0" becomes "0").
std::string formatNumber(double v, int decimals = 4);

}  // namespace bake
