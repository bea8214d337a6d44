#include "platform/Font.hpp"

#include <nlohmann/json.hpp>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"

namespace platform {
namespace {
std::shared_ptr<Font> gDefault;
}

std::shared_ptr<Font> Font::parse(std::string_view text, std::shared_ptr<Texture> atlas, std::string& error) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "font metrics are not a JSON object";
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    try {
        float w = j.at("width").get<float>(), h = j.at("height").get<float>();
        if (w <= 0 || h <= 0) {
            error = "font atlas size must be positive";
            return nullptr;
        }
        font->pixelHeight_ = j.at("pixelHeight").get<float>();
        font->ascent_ = j.at("ascent").get<float>();
        font->descent_ = j.at("descent").get<float>();
        font->lineHeight_ = j.at("lineHeight").get<float>();
        for (const auto& g : j.at("glyphs")) {
            auto code = g.at("code").get<uint32_t>();
            if (code < kFirst || code > kLast) continue;
            Glyph& out = font->glyphs_[code - kFirst];
            out.quadMin = {g.at("xoff").get<float>(), -g.at("yoff2").get<float>()};
            out.quadMax = {g.at("xoff2").get<float>(), -g.at("yoff").get<float>()};
            // Atlas rows run top-down; v = 1 - y / height puts v = 0 at the bottom.
            out.uvMin = {g.at("x0").get<float>() / w, 1.0f - g.at("y1").get<float>() / h};
            out.uvMax = {g.at("x1").get<float>() / w, 1.0f - g.at("y0").get<float>() / h};
            out.advance = g.at("advance").get<float>();
            out.present = true;
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("font metrics: ") + e.what();
        return nullptr;
    }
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
    if (codepoint >= kFirst && codepoint <= kLast && glyphs_[codepoint - kFirst].present)
        return glyphs_[codepoint - kFirst];
    return glyphs_['?' - kFirst];
}

}  // namespace platform
