#pragma once
// A text label: UTF-8 text with "\n" line breaks laid out with the baked font,
// one quad per visible character. The layout is rebuilt synchronously by every
// setter, so its size can be measured at once, even while the label is hidden.
// Characters the font lacks show as '?'.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Font.hpp"
#include "platform/Mesh.hpp"
#include "platform/Renderer.hpp"

namespace platform {

/// Which point of the text block sits at the object's origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// How each line sits inside the block.
enum class TextAlignment { Left, Center, Right };

class TextLabel : public Renderer {
public:
    /// Glyph quads kept without reallocating; longer texts grow the buffers once.
    static constexpr size_t kReservedGlyphs = 256;

    TextLabel();

    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }

    void setFont(std::shared_ptr<Font> font);
    const Font& font() const { return *font_; }
    /// World height of one em (the font's pixel height), before the transform's scale.
    void setCharacterSize(float worldUnits);
    float characterSize() const { return characterSize_; }
    /// Distance between baselines as a multiple of the font's line height.
    void setLineSpacing(float factor);
    void setAnchor(TextAnchor a);
    TextAnchor anchor() const { return anchor_; }
    void setAlignment(TextAlignment a);
    TextAlignment alignment() const { return alignment_; }

    Color color = Color::white();

    /// The laid-out block in local units (advance widths, ascent to descent).
    const Bounds& localBounds() const { return layoutBounds_; }
    /// The laid-out block through the object's transform (parent scales included).
    Bounds worldBounds() const override;
    float worldWidth() const { return worldBounds().size.x; }
    int lineCount() const { return lineCount_; }

    void submit(RenderQueue& queue) const override;
    const Mesh& mesh() const { return mesh_; }

private:
    void layout();
    float lineWidthPixels(size_t from) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float characterSize_ = 0.1f;
    float lineSpacing_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Mesh mesh_;
    Bounds layoutBounds_;
    int lineCount_ = 0;
};

/// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes give U+FFFD.
uint32_t decodeUtf8(std::string_view s, size_t& i);

}  // namespace platform
