/*
 * Describes the two kinds of tiled block as data and turns their tile names into atlas entries on
 * demand. Each kind holds spans over the constant name lists here plus an initially empty tile
 * set, which loadTileSet fills on the first call and keeps for later ones.
 */
#include "objects/blockTiles.hpp"

#include <array>

#include "objects/tileChoice.hpp"
#include "platform/StaticReset.hpp"

namespace game {
namespace {

constexpr std::array<std::string_view, 5> kGroundLeft = {"floor_left0", "floor_left0", "floor_left0", "floor_left1",
                                                         "floor_left2"};
constexpr std::array<std::string_view, 8> kGroundMiddle = {"floor_tile0", "floor_tile0", "floor_tile0", "floor_tile0",
                                                           "floor_tile0", "floor_tile0", "floor_tile1", "floor_tile2"};
constexpr std::array<std::string_view, 5> kCubeLeft = {"arcube_left0", "arcube_left0", "arcube_left0", "arcube_left1",
                                                       "arcube_left2"};
constexpr std::array<std::string_view, 8> kCubeMiddle = {"arcube_tile0", "arcube_tile0", "arcube_tile0",
                                                         "arcube_tile0", "arcube_tile0", "arcube_tile0",
                                                         "arcube_tile0", "arcube_tile1"};
// In an even draw over these five entries, images 0 and 1 each come up 40 % of the time and image
// 2 20 %.
constexpr std::array<std::string_view, 5> kCubeRight = {"aircube_right0", "aircube_right1", "aircube_right2",
                                                        "aircube_right0", "aircube_right1"};

void build(std::span<const std::string_view> names, std::vector<packerSpriteDef>& out) {
    out.clear();
    out.reserve(names.size());
    for (std::string_view n : names) out.emplace_back(n);
}

}  // namespace

// The empty right list leaves tiles.right empty, which makes rightEnds() fall back to the left
// ends.
tiledBlockKind groundBlockKind{kGroundLeft, kGroundMiddle, {}, false, {}};
tiledBlockKind airCubeKind{kCubeLeft, kCubeMiddle, kCubeRight, true, {}};

namespace {
// The tile sets read from the atlas outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(groundBlockKind.tiles, airCubeKind.tiles);
}  // namespace

void loadTileSet(tiledBlockKind& kind) {
    // Right names are not required, since ground blocks have none. Requiring middle names also
    // guarantees that middle.front() below has an element to read.
    if (!kind.tiles.empty() || kind.leftNames.empty() || kind.middleNames.empty()) return;
    // Has to come before the builds, whose entries are given only a tile name.
    packerSpriteDef::setFileName(blockAtlasName, blockPixelsPerUnit);
    build(kind.leftNames, kind.tiles.left);
    build(kind.middleNames, kind.tiles.middle);
    build(kind.rightNames, kind.tiles.right);
    kind.tiles.textureHeight = tileHeight(kind.tiles.middle.front()) * 0.5f;
}

}  // namespace game
