#pragma once
// One atlas image turned into a quad: corners around the pivot in world units,
// texture coordinates, and the sizes used for layout and collision.
//
// The atlas being read is process-wide ("current atlas"): callers make their
// atlas current with setFileName() right before building their definitions and
// keep the definitions they build (a description is parsed in full on every
// call). Definitions are plain values and never change once built.
//
// A missing description or image is logged and gives a placeholder definition
// (a 64-pixel square showing the whole texture, isPlaceholder set), so the
// picture stays visible and nothing downstream has to special-case it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"
#include "sprites/atlasJson.hpp"

namespace game {

class packerSpriteDef {
public:
    /// Texture coordinates of the corners: bottom-left, bottom-right, top-left, top-right.
    std::array<platform::Vec2, 4> uvs{};
    /// Quad corners relative to the pivot, same order.
    std::array<platform::Vec2, 4> positions{};
    /// Offset from the pivot to the centre of the untrimmed canvas.
    platform::Vec2 pivot{0, 0};
    /// Stored a quarter turn clockwise in the texture.
    bool rotated = false;
    /// Half the larger side of the untrimmed canvas.
    float radius = 0;
    float halfOrigWidth = 0;
    float halfOrigHeight = 0;
    /// Half sizes of the drawn (trimmed, inset) quad.
    float halfWidth = 0;
    float halfHeight = 0;
    /// Same as rotated: the image's horizontal axis runs along the texture's vertical one.
    bool flipped = false;
    /// The drawn quad around the pivot.
    platform::Bounds bounds;
    /// The untrimmed canvas around the pivot.
    platform::Bounds boundsOrig;
    /// Image name actually looked up (after the ".tif" rule).
    std::string nameForDebug;
    /// The image could not be found: this is the stand-in square.
    bool isPlaceholder = false;

    /// An empty definition (all zero): what accessors hand out when there is no clip.
    packerSpriteDef() = default;
    /// Builds the definition of imageName from the current atlas.
    explicit packerSpriteDef(std::string_view imageName);

    /// Makes the text resource `value` the current atlas at inPixelsPerUnit.
    /// Returns false when it is missing or unreadable; the current atlas is
    /// then empty (name and scale set, no images, size 0).
    static bool setFileName(std::string_view value, int32_t inPixelsPerUnit);
    /// Image names of the current atlas beginning with startsWith, ascending.
    static std::vector<std::string> getAllImageNames(std::string_view startsWith);

    static const std::string& fileName();
    static int64_t textureWidth();
    static int64_t textureHeight();
    static int32_t pixelsPerUnit();
    static float pixelsPerUnitDenom();
    static size_t imageCount();
    static bool hasImage(std::string_view name);

    /// Forgets the current atlas (back to the start-up state: no name, 240 px per unit).
    static void resetCurrentAtlas();

private:
    void buildPlaceholder(std::string name);
};

}  // namespace game
