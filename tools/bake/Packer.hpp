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

struct PackOptions {
    int fixedWidth = 0;  ///< > 0: the texture is this wide
    int padding = 0;
    int maxSide = 0;          ///< no side longer than this
    bool powerOfTwo = false;  ///< both sides powers of two (textures that repeat)
};

struct PackResult {
    int width = 0, height = 0;
};

/// Fills x, y, rotated of every item and returns the texture size. Images are
/// `padding` apart and at least `padding` from the texture edges; bottom-row images
/// touch the bottom edge. The texture ends `padding` beyond the rightmost and the
/// highest image, an even number of px a side (so art halved at load keeps its
/// 2 x 2 blocks), unless the width is fixed or both sides must be powers of two.
/// Several widths and placement rules are tried and the smallest area is kept;
/// the same items always give the same layout. Throws BakeError naming
/// `atlasFile` when they do not fit.
PackResult pack(std::vector<PackItem>& items, const PackOptions& options, const std::string& atlasFile);

}  // namespace bake
