/*
 * Computes a double straight from expression text in one pass, with no syntax tree in between. The
 * parser's methods call one another from the loosest binding to the tightest (sum, product, unary,
 * primary), and parentheses and function arguments lead back to sum. They share a read position
 * and an error string. A failure does not throw: it records a message and returns a placeholder
 * number, so the value counts only when the error is empty.
 */
#include "Expr.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace bake {
namespace {

// Recursive-descent parser over the expression text; the first error wins.
class Parser {
public:
    Parser(std::string_view s, const FrameVars& v) : s_(s), vars_(v) {}

    ExprResult run() {
        double v = sum();
        skipSpace();
        // Text left over after a full sum is an error: "2 3" reads 2, then reports the '3'.
        if (error_.empty() && pos_ < s_.size()) fail("unexpected '" + std::string(1, s_[pos_]) + "'");
        if (error_.empty() && !std::isfinite(v)) fail("result is not a finite number");
        return {v, error_};
    }

private:
    void fail(std::string msg) {
        if (error_.empty()) error_ = std::move(msg) + " in '" + std::string(s_) + "'";
    }
    void skipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool eat(char c) {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    double sum() {
        double v = product();
        for (;;) {
            // Looping instead of recursing groups from the left: 8-3-2 is (8-3)-2 = 3, not 8-(3-2)
            // = 7.
            if (eat('+'))
                v += product();
            else if (eat('-'))
                v -= product();
            else
                return v;
        }
    }
    double product() {
        double v = unary();
        for (;;) {
            if (eat('*'))
                v *= unary();
            else if (eat('/')) {
                double d = unary();
                // An operand that failed to parse also returns 0 and lands here; fail keeps the
                // earlier message, so the real cause is still the one reported.
                if (d == 0) {
                    fail("division by zero");
                    return 0;
                }
                v /= d;
            } else
                return v;
        }
    }
    double unary() {
        // Recursion lets signs stack ("--2" is 2) and follow an operator ("2*-3" is -6).
        if (eat('-')) return -unary();
        if (eat('+')) return unary();
        return primary();
    }
    double primary() {
        skipSpace();
        // After an error no further operand is read, so the calls unwind quickly; the message
        // given here is then dropped in favour of the first.
        if (!error_.empty() || pos_ >= s_.size()) {
            fail("expression ends early");
            return 0;
        }
        char c = s_[pos_];
        if (eat('(')) {
            double v = sum();
            if (!eat(')')) fail("missing ')'");
            return v;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
        if (std::isalpha(static_cast<unsigned char>(c))) return name();
        fail("unexpected '" + std::string(1, c) + "'");
        return 0;
    }
    double number() {
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        std::string text(s_.substr(start, pos_ - start));
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // The scan takes digits and dots greedily and strtod judges the result: for "1.2.3" it
        // stops at the second dot, short of the end, and the text is refused.
        if (end != text.c_str() + text.size()) fail("bad number '" + text + "'");
        return v;
    }
    double name() {
        size_t start = pos_;
        while (pos_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        std::string id(s_.substr(start, pos_ - start));
        if (id == "f") return vars_.f;
        if (id == "n") return vars_.n;
        // For frames 0 to n-1, t starts at 0 and stops short of 1: f = 24 of n = 25 gives 0.96.
        if (id == "t") return vars_.n != 0 ? vars_.f / vars_.n : 0;
        if (id == "pi") return std::numbers::pi;
        if (!eat('(')) {
            fail("unknown variable '" + id + "'");
            return 0;
        }
        double a = sum();
        double b = 0;
        bool two = id == "min" || id == "max" || id == "mod";
        if (two) {
            if (!eat(',')) fail(id + " needs two arguments");
            b = sum();
        }
        // Arguments are parsed before the function name is looked up, so an unknown name is
        // reported only if its single argument and the ')' were in order.
        if (!eat(')')) fail("missing ')' after " + id);
        constexpr double kDeg = std::numbers::pi / 180.0;
        if (id == "sin") return std::sin(a * kDeg);
        if (id == "cos") return std::cos(a * kDeg);
        if (id == "abs") return std::fabs(a);
        if (id == "floor") return std::floor(a);
        if (id == "min") return std::min(a, b);
        if (id == "max") return std::max(a, b);
        if (id == "mod") {
            if (b == 0) {
                fail("mod by zero");
                return 0;
            }
            // mod(-1, 5) is -1 - 5 * floor(-0.2) = -1 + 5 = 4.
            return a - b * std::floor(a / b);  // result takes the sign of b
        }
        fail("unknown function '" + id + "'");
        return 0;
    }

    std::string_view s_;
    // Both the text and the variables are borrowed, so they must outlive the parser; evaluate uses
    // it within a single call.
    const FrameVars& vars_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

ExprResult evaluate(std::string_view expr, const FrameVars& vars) { return Parser(expr, vars).run(); }

std::string formatNumber(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // With four decimals, 3 has gone from "3.0000" to "3." and now loses the dot, while 2.5 is
    // already "2.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0".
    if (s == "-0" || s.empty()) s = "0";
    return s;
}

}  // namespace bake
