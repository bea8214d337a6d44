#pragma once
// A baked glyph atlas (tools/fontbake): per-character quads and advances in
// atlas pixels, the atlas texture and the material text is drawn with. Metrics
// come from the JSON alone, so labels can be measured without a GPU.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Material.hpp"
#include "platform/Math.hpp"

namespace platform {

struct Glyph {
    Vec2 quadMin{0, 0}, quadMax{0, 0};  ///< pixels from the pen on the baseline, y up
    Vec2 uvMin{0, 0}, uvMax{0, 0};      ///< atlas texture coordinates, v = 0 at the bottom
    float advance = 0;                  ///< pixels
    bool present = false;
};

class Font {
public:
    static constexpr uint32_t kFirst = 32, kLast = 126;

    /// Reads the metrics JSON written by fontbake; nullptr (and `error`) when malformed.
    static std::shared_ptr<Font> parse(std::string_view json, std::shared_ptr<Texture> atlas, std::string& error);
    /// Loads DIR/NAME.json and DIR/NAME.png; nullptr (and `error`) when either fails.
    static std::shared_ptr<Font> load(const std::filesystem::path& dir, std::string_view name, std::string& error);
    /// The game's font ("dejavu" in the asset folder's fonts/), loaded once. When it
    /// is missing, logs once and returns a visible block font with plausible metrics.
    static std::shared_ptr<Font> defaultFont();
    /// Forgets the cached default font (tests that switch the asset folder).
    static void resetDefault();

    /// The glyph of a code point; characters the atlas lacks show as '?'.
    const Glyph& glyph(uint32_t codepoint) const;

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }    ///< pixels above the baseline
    float descent() const { return descent_; }  ///< pixels below the baseline (negative)
    float lineHeight() const { return lineHeight_; }
    /// Alpha-blended material on the atlas, shared by every label of this font so
    /// consecutive labels batch into one draw call.
    const std::shared_ptr<Material>& material() const { return material_; }
    bool isFallback() const { return fallback_; }

private:
    static std::shared_ptr<Font> makeFallback();

    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    float pixelHeight_ = 1, ascent_ = 0, descent_ = 0, lineHeight_ = 1;
    std::shared_ptr<Material> material_;
    bool fallback_ = false;
};

}  // namespace platform
