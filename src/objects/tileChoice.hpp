#pragma once
// The tile row of a tiled block: which atlas images make up a block of a given
// width, and the texture coordinates of one tile. Kept apart from the block
// classes so the rules can be checked with hand-made tile sets.
#include <array>
#include <span>

#include "course/baseBlock.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace game {

/// Texture inset against bleeding from neighbouring atlas images (2^-11).
inline constexpr float tileUvInset = 0.00048828125f;

/// Width of an atlas image's quad (corner 1 x minus corner 0 x).
inline float tileWidth(const packerSpriteDef& d) { return d.positions[1].x - d.positions[0].x; }
/// Height of an atlas image's quad (corner 2 y minus corner 0 y).
inline float tileHeight(const packerSpriteDef& d) { return d.positions[2].y - d.positions[0].y; }

/// The chosen tiles of one block, left to right. Tiles count half their atlas width.
struct tileRow {
    std::array<const packerSpriteDef*, course::baseBlock::maxTiles> defs{};
    int count = 0;
    float counted = 0;  ///< sum of the tiles' half widths
};

/// Picks a random left end, middle tiles until the row is wider than `width`,
/// then swaps the last one for a random right end; at most maxTiles tiles (the
/// row then ends with a middle tile and a log line). A single pass afterwards
/// drops middle tiles the row can do without. The sets must not be empty.
tileRow chooseTiles(std::span<const packerSpriteDef> left, std::span<const packerSpriteDef> right,
                    std::span<const packerSpriteDef> middle, float width);

/// The four texture coordinates of a tile in corner order (bottom-left,
/// bottom-right, top-left, top-right as drawn), pulled inwards by tileUvInset
/// at its left and right edges; `mirrored` swaps left and right.
std::array<platform::Vec2, 4> tileUvs(const packerSpriteDef& d, bool mirrored);

}  // namespace game
