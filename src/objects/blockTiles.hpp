#pragma once
// The two kinds of tiled block, ground blocks and air cubes: the names of their
// tiles in the atlas "blocks_json" (160 pixels per unit), where they stand, and
// the tile sets their first block reads from the atlas.
#include <span>
#include <string_view>
#include <vector>

#include "sprites/packerSpriteDef.hpp"

namespace game {

inline constexpr std::string_view blockAtlasName = "blocks_json";
inline constexpr int blockPixelsPerUnit = 160;

/// The tiles of one kind, shared by all its blocks.
struct tileSet {
    std::vector<packerSpriteDef> left, middle;
    /// Right ends; when empty the left ends serve, drawn mirrored.
    std::vector<packerSpriteDef> right;
    /// Half the height of the first middle tile (tiles count half their atlas size).
    float textureHeight = 0;

    bool empty() const { return left.empty() || middle.empty(); }
    std::span<const packerSpriteDef> rightEnds() const { return right.empty() ? left : right; }
};

/// What sets one kind of tiled block apart. Repeated names weight the random choice.
struct tiledBlockKind {
    std::span<const std::string_view> leftNames, middleNames, rightNames;
    /// An air cube: solid from below too, but a ball not coming from above
    /// passes through its right-end tile. A ground block instead has no lower
    /// limit and draws down to the scene's optimizeHeight.
    bool hangsInAir = false;
    /// Read by the first block of the kind (loadTileSet).
    tileSet tiles;
};

/// The floor of the pools blocks_A, blocks_B and blocks_C.
extern tiledBlockKind groundBlockKind;
/// The hanging platforms of the pool airCubes.
extern tiledBlockKind airCubeKind;

/// Reads the kind's tiles from the block atlas unless they are there already.
void loadTileSet(tiledBlockKind& kind);

}  // namespace game
