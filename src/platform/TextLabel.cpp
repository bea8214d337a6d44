/*
 * Turns UTF-8 text into a mesh of glyph quads and hands it to the render queue. Each setter stores
 * its value and ends in layout(), which measures the block in font pixels, places it by anchor and
 * alignment, and scales the result to local units. Both measuring and placing decode through
 * decodeUtf8(), so they agree on where lines end. submit() and worldBounds() read what the last
 * layout() left.
 */
#include "platform/TextLabel.hpp"

#include "platform/GameObject.hpp"
#include "platform/RenderQueue.hpp"

namespace platform {

// Needs i < s.size(), as the first byte is read unchecked; i moves on by at least one byte, so
// calling loops end.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    constexpr uint32_t kBad = 0xFFFD;
    auto b0 = uint8_t(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 > 0xF4) return kBad;
    // The mask drops the length bits of the first byte: for C3 A9, extra is 1, C3 & 1F gives 3,
    // and 3 << 6 | 29 gives E9.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a line break after a cut-off sequence still
        // breaks the line.
        if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return kBad;
        cp = cp << 6 | (uint8_t(s[i++]) & 0x3F);
    }
    return cp;
}

TextLabel::TextLabel() : font_(Font::defaultFont()) {
    text_.reserve(kReservedGlyphs);
    mesh_.verticesMut().reserve(kReservedGlyphs * 4);
    mesh_.uvsMut().reserve(kReservedGlyphs * 4);
    mesh_.trianglesMut().reserve(kReservedGlyphs * 6);
}

void TextLabel::setText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_.assign(utf8);
    layout();
}

void TextLabel::setFont(std::shared_ptr<Font> font) {
    // layout() dereferences font_ unchecked, so a null font leaves the current one in place.
    if (!font) return;
    font_ = std::move(font);
    layout();
}

void TextLabel::setCharacterSize(float worldUnits) {
    characterSize_ = worldUnits;
    layout();
}

void TextLabel::setLineSpacing(float factor) {
    lineSpacing_ = factor;
    layout();
}

void TextLabel::setAnchor(TextAnchor a) {
    anchor_ = a;
    layout();
}

void TextLabel::setAlignment(TextAlignment a) {
    alignment_ = a;
    layout();
}

float TextLabel::lineWidthPixels(size_t i) const {
    float w = 0;
    while (i < text_.size()) {
        uint32_t cp = decodeUtf8(text_, i);
        if (cp == '\n') break;
        if (cp == '\r') continue;
        w += font_->glyph(cp).advance;
    }
    return w;
}

void TextLabel::layout() {
    auto& pos = mesh_.verticesMut();
    auto& uv = mesh_.uvsMut();
    auto& tris = mesh_.trianglesMut();
    pos.clear();
    uv.clear();
    tris.clear();

    // Block size in pixels: widest line by advances; ascent of the first line
    // down to the descent of the last.
    float blockW = 0;
    int lines = 1;
    for (size_t i = 0; i < text_.size();) {
        blockW = std::max(blockW, lineWidthPixels(i));
        while (i < text_.size() && text_[i] != '\n') ++i;
        // A trailing line break counts as one more, empty line: "a\n" gives two.
        if (i < text_.size()) {
            ++i;
            ++lines;
        }
    }
    const Font& f = *font_;
    const float step = f.lineHeight() * lineSpacing_;
    const float blockH = f.ascent() - f.descent() + float(lines - 1) * step;
    lineCount_ = lines;

    // Anchor: offset of the block's upper-left corner from the origin.
    int ax = int(anchor_) % 3, ay = int(anchor_) / 3;
    // LowerCenter is 7, so ax = 1 and ay = 2: the corner lies at (-blockW / 2, blockH), which puts
    // the block's bottom at y = 0.
    Vec2 origin(-blockW * 0.5f * float(ax), blockH * 0.5f * float(ay));

    const float s = characterSize_ / f.pixelHeight();
    float baseline = origin.y - f.ascent();
    size_t i = 0;
    for (int line = 0; line < lines; ++line) {
        float lw = lineWidthPixels(i);
        float pen = origin.x + (alignment_ == TextAlignment::Left     ? 0.0f
                                : alignment_ == TextAlignment::Center ? (blockW - lw) * 0.5f
                                                                      : blockW - lw);
        while (i < text_.size()) {
            uint32_t cp = decodeUtf8(text_, i);
            if (cp == '\n') break;
            if (cp == '\r') continue;
            const Glyph& g = f.glyph(cp);
            // Glyphs with an empty box, such as a space, just move the pen. Indices are 16-bit, so
            // a quad is added while its four vertices fit in 65536, which allows 16384 quads.
            if (g.quadMax.x > g.quadMin.x && g.quadMax.y > g.quadMin.y && pos.size() + 4 <= 65536) {
                auto base = uint16_t(pos.size());
                Vec2 lo = Vec2(pen, baseline) + g.quadMin, hi = Vec2(pen, baseline) + g.quadMax;
                // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
                pos.push_back({lo.x * s, lo.y * s, 0});
                pos.push_back({hi.x * s, lo.y * s, 0});
                pos.push_back({lo.x * s, hi.y * s, 0});
                pos.push_back({hi.x * s, hi.y * s, 0});
                uv.push_back({g.uvMin.x, g.uvMin.y});
                uv.push_back({g.uvMax.x, g.uvMin.y});
                uv.push_back({g.uvMin.x, g.uvMax.y});
                uv.push_back({g.uvMax.x, g.uvMax.y});
                // Both triangles run clockwise with y up: bottom-left, top-left, bottom-right,
                // then top-left, top-right, bottom-right.
                for (int k : {0, 2, 1, 2, 3, 1}) tris.push_back(uint16_t(base + k));
            }
            pen += g.advance;
        }
        baseline -= step;
    }
    mesh_.markChanged();
    // The bounds come from advances and line metrics, not from the quads, so spaces count towards
    // the width.
    layoutBounds_ = Bounds::fromMinMax(Vec3(origin.x * s, (origin.y - blockH) * s, 0),
                                       Vec3((origin.x + blockW) * s, origin.y * s, 0));
}

Bounds TextLabel::worldBounds() const { return transformBounds(layoutBounds_, transform().localToWorld()); }

void TextLabel::submit(RenderQueue& queue) const {
    if (mesh_.triangles().empty()) return;
    DrawItem item;
    item.mesh = &mesh_;
    item.material = font_->material().get();
    item.world = transform().localToWorld();
    item.tint = color;
    item.drawOrder = drawOrder();
    item.sceneIndex = gameObject().sceneIndex();
    queue.add(item);
}

}  // namespace platform
