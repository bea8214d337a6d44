#pragma once
// The settings of one atlas folder, read from its atlas.json.
#include <optional>
#include <string>
#include <vector>

namespace bake {

struct AtlasConfig {
    std::optional<int> width;  ///< fixed logical texture width; else as wide as the packing needs
    int scale = 2;             ///< texture pixels per logical pixel
    int padding = 2;           ///< logical px between images (and at the texture edges)
    bool allowRotate = false;
    /// The texture is drawn repeated: both sides stay powers of two (wrapping needs it).
    bool repeat = false;
    std::vector<std::string> noTrim;
    std::vector<std::string> noRotate;
    /// Images laid in a row along the bottom edge of the texture, touching it, so that
    /// sampling below them (clamped) repeats their bottom row.
    std::vector<std::string> bottom;

    bool trims(const std::string& name) const;
    bool mayRotate(const std::string& name) const;
    bool onBottom(const std::string& name) const;
};

/// True when `name` equals `pattern`, or starts with it when the pattern ends in '*'.
bool matchesPattern(const std::string& name, const std::string& pattern);

/// Throws BakeError naming `file` on malformed JSON or bad values.
AtlasConfig parseAtlasConfig(const std::string& text, const std::string& file);

}  // namespace bake
