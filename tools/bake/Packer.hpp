#pragma once
// Places trimmed images on the atlas texture (logical pixels) with stb_rect_pack.
#include <string>
#include <vector>

namespace bake {

struct PackItem {
    std::string name;
    int w = 0, h = 0;  ///< trimmed size in logical px
    bool mayRotate = false;
    bool bottom = false;  ///< lay along the bottom edge of the texture
    // results
    int x = 0, y = 0;  ///< top-left of the occupied rectangle
    bool rotated = false;
};

struct PackResult {
    int width = 0, height = 0;
};

/// Fills x, y, rotated of every item. Images are `padding` apart and `padding` from the
/// texture edges (bottom-row images touch the bottom edge). The width is `fixedWidth`
/// when given (> 0), else the smallest power of two; the height the smallest power of
/// two; both at most `maxSide`. Throws BakeError naming `atlasFile` when they do not fit.
PackResult pack(std::vector<PackItem>& items, int fixedWidth, int padding, int maxSide, const std::string& atlasFile);

}  // namespace bake
