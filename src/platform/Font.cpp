/*
 * Builds fonts from JSON glyph metrics and an atlas texture, and looks up glyphs by character
 * code. load() reads the two files and hands them to parse(), which checks every number before it
 * gives out a font; defaultFont() caches the result, or a font of plain blocks when loading fails.
 * Both ways of building a font fill the '?' slot, on which glyph() depends.
 */
#include "platform/Font.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"

namespace platform {
namespace {
// Holds whichever font defaultFont() settled on, the block font included, so a failed load is not
// tried again until resetDefault().
std::shared_ptr<Font> gDefault;
}

namespace {
// Reads a number a font needs. Values beyond float range, and codes that are not
// whole numbers, are format errors rather than conversions with undefined results.
struct MetricsReader {
    // Keeps the first problem only. Readers return a placeholder after a failure, so callers can
    // read several fields and test this once before using them.
    std::string error;

    float number(const nlohmann::json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return fail(key, "is missing or not a number");
        const double v = it->get<double>();
        // Written as a negated comparison so that NaN fails as well; a value such as 1e39 fits a
        // double but not a float.
        if (!(std::fabs(v) <= double(std::numeric_limits<float>::max()))) return fail(key, "is beyond float range");
        return float(v);
    }
    /// A character code, or -1 when it is not a whole number from 0 to 0x10FFFF.
    int64_t code(const nlohmann::json& g) {
        auto it = g.find("code");
        // The comma operator records the error and then yields -1.
        if (it == g.end() || !it->is_number_integer()) return fail("code", "is missing or not a whole number"), -1;
        // Unsigned values are compared before the conversion, since one above the int64_t range
        // would not survive it.
        if (it->is_number_unsigned()) {
            const auto u = it->get<uint64_t>();
            return u <= 0x10FFFF ? int64_t(u) : (fail("code", "is beyond Unicode"), -1);
        }
        const auto i = it->get<int64_t>();
        return i >= 0 && i <= 0x10FFFF ? i : (fail("code", "is outside 0 to 0x10FFFF"), -1);
    }

private:
    float fail(const char* key, const char* what) {
        if (error.empty()) error = std::string("font metrics: \"") + key + "\" " + what;
        return 0;
    }
};
}  // namespace

std::shared_ptr<Font> Font::parse(std::string_view text, std::shared_ptr<Texture> atlas, std::string& error) {
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "font metrics are not a JSON object";
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    MetricsReader in;
    const float w = in.number(j, "width"), h = in.number(j, "height");
    // Glyph coordinates are divided by these sizes, so they are checked first. If either could not
    // be read, the recorded error keeps the glyph loop from running.
    if (in.error.empty() && (w < 1 || h < 1)) {
        error = "font atlas size must be at least one pixel";
        return nullptr;
    }
    font->pixelHeight_ = in.number(j, "pixelHeight");
    font->ascent_ = in.number(j, "ascent");
    font->descent_ = in.number(j, "descent");
    font->lineHeight_ = in.number(j, "lineHeight");
    auto glyphs = j.find("glyphs");
    if (in.error.empty() && (glyphs == j.end() || !glyphs->is_array()))
        in.error = "font metrics: \"glyphs\" is not a list";
    // The error test comes first: glyphs may be the end iterator when an error is set, and must
    // not be dereferenced then.
    for (size_t i = 0; in.error.empty() && i < glyphs->size(); ++i) {
        const auto& g = (*glyphs)[i];
        if (!g.is_object()) {
            in.error = "font metrics: glyph " + std::to_string(i) + " is not an object";
            break;
        }
        const int64_t code = in.code(g);
        Glyph out;
        // The metrics count y downward and quads count it upward, so signs flip and the two edges
        // swap: yoff -7 and yoff2 0 give a quad from 0 up to 7.
        out.quadMin = {in.number(g, "xoff"), -in.number(g, "yoff2")};
        out.quadMax = {in.number(g, "xoff2"), -in.number(g, "yoff")};
        // Atlas rows run top-down; v = 1 - y / height puts v = 0 at the bottom.
        out.uvMin = {in.number(g, "x0") / w, 1.0f - in.number(g, "y1") / h};
        out.uvMax = {in.number(g, "x1") / w, 1.0f - in.number(g, "y0") / h};
        out.advance = in.number(g, "advance");
        out.present = true;
        // Glyphs outside kFirst to kLast are still checked for errors but not stored. A repeated
        // code replaces the earlier glyph.
        if (in.error.empty() && code >= int64_t(kFirst) && code <= int64_t(kLast))
            font->glyphs_[size_t(code) - kFirst] = out;
    }
    if (!in.error.empty()) {
        error = in.error;
        return nullptr;
    }
    // glyph() returns this slot for characters the font lacks without testing it, so a font must
    // have it.
    if (!font->glyphs_['?' - kFirst].present) {
        error = "font metrics lack the '?' glyph";
        return nullptr;
    }
    font->material_ = std::make_shared<Material>(std::move(atlas), BlendMode::Alpha);
    font->material_->name = "font";
    return font;
}

std::shared_ptr<Font> Font::load(const std::filesystem::path& dir, std::string_view name, std::string& error) {
    auto json = readFile(dir / (std::string(name) + ".json"));
    if (!json) {
        error = "cannot read " + (dir / (std::string(name) + ".json")).string();
        return nullptr;
    }
    auto atlas = Texture::fromFile(dir / (std::string(name) + ".png"), std::string(name));
    if (!atlas) {
        error = "cannot read " + (dir / (std::string(name) + ".png")).string();
        return nullptr;
    }
    return parse(*json, std::move(atlas), error);
}

std::shared_ptr<Font> Font::defaultFont() {
    if (gDefault) return gDefault;
    std::string error;
    gDefault = load(Resources::path("fonts"), "dejavu", error);
    if (!gDefault) {
        Log::error("font: " + error + "; text shows as blocks");
        gDefault = makeFallback();
    }
    return gDefault;
}

void Font::resetDefault() { gDefault.reset(); }

std::shared_ptr<Font> Font::makeFallback() {
    // Every character a solid block on a white texture, 0.6 em wide.
    auto font = std::make_shared<Font>();
    font->fallback_ = true;
    font->pixelHeight_ = 10;
    font->ascent_ = 8;
    font->descent_ = -2;
    font->lineHeight_ = 11.5f;
    for (uint32_t c = kFirst; c <= kLast; ++c) {
        Glyph& g = font->glyphs_[c - kFirst];
        g.advance = 6;
        g.present = true;
        // A space keeps its advance but has an empty quad, so it takes up room and shows nothing.
        if (c == ' ') continue;
        g.quadMin = {0.5f, 0};
        g.quadMax = {5.5f, 7};
        g.uvMin = {0, 0};
        g.uvMax = {1, 1};
    }
    font->material_ = std::make_shared<Material>(Texture::solid("font-fallback", 1, 1, 0xFFFFFFFFu), BlendMode::Alpha);
    font->material_->name = "font";
    return font;
}

const Glyph& Font::glyph(uint32_t codepoint) const {
    // The range test guards the array index and must stay ahead of the lookup.
    if (codepoint >= kFirst && codepoint <= kLast && glyphs_[codepoint - kFirst].present)
        return glyphs_[codepoint - kFirst];
    return glyphs_['?' - kFirst];
}

}  // namespace platform
