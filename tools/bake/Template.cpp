/*
 * Splits the frame count off parametric file names and fills in a template's expressions for one
 * frame. Expression errors come back from evaluate as text and are turned into BakeError here,
 * with the frame number added.
 */
#include "Template.hpp"

#include "BakeError.hpp"
#include "Expr.hpp"

namespace bake {

std::optional<ParametricName> parseParametricName(const std::string& stem, const std::string& file) {
    // The last '@' separates the count, so "a@b@3" is base "a@b" with 3 frames.
    auto at = stem.rfind('@');
    if (at == std::string::npos) return std::nullopt;
    std::string digits = stem.substr(at + 1);
    // Four digits at most keeps std::stoi in range; at > 0 refuses an empty base such as "@5".
    bool ok = !digits.empty() && digits.size() <= 4 && at > 0;
    for (char c : digits) ok = ok && c >= '0' && c <= '9';
    int count = ok ? std::stoi(digits) : 0;
    if (count <= 0) throw BakeError(file, "a parametric file must be named NAME@COUNT.svg with COUNT >= 1");
    return ParametricName{stem.substr(0, at), count};
}

std::string expandTemplate(std::string_view text, int f, int n, const std::string& file) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos) throw BakeError(file, "'{{' without '}}'");
        out.append(text.substr(pos, open - pos));
        ExprResult r = evaluate(text.substr(open + 2, close - open - 2), FrameVars{double(f), double(n)});
        if (!r.error.empty()) throw BakeError(file, "frame " + std::to_string(f) + ": " + r.error);
        out.append(formatNumber(r.value));
        // Scanning resumes after the braces, so inserted values are not expanded again.
        pos = close + 2;
    }
    return out;
}

}  // namespace bake
