/*
 * Fills the tile sets shared by all ground blocks once, places a block from its top-left corner
 * and sorts out which balls are worth an exact contact test. The near test compares the ball with
 * leftX, rightX and topY and leaves the contact itself to reportContact.
 */
#include "objects/block.hpp"

#include <array>
#include <string_view>

#include "objects/blockTiles.hpp"
#include "objects/tileChoice.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace game {

void block::createStaticValues() {
    if (!_leftIdsBlock.empty()) return;
    // Repeated names weight the random choice.
    static constexpr std::array<std::string_view, 5> left = {"floor_left0", "floor_left0", "floor_left0",
                                                             "floor_left1", "floor_left2"};
    static constexpr std::array<std::string_view, 8> middle = {"floor_tile0", "floor_tile0", "floor_tile0",
                                                               "floor_tile0", "floor_tile0", "floor_tile0",
                                                               "floor_tile1", "floor_tile2"};
    // No right ends are passed, because rightIds() hands out the left ends.
    loadTileSets(left, middle, {}, _leftIdsBlock, _tileIdsBlock, nullptr);
    _smallTileIdBlock = _tileIdsBlock.front();
    _textureHeightBlock = tileHeight(_tileIdsBlock.front()) * 0.5f;
}

void block::enable(const course::abstractPart&, platform::Vec2 inGlobalPos) {
    pos = {inGlobalPos.x + halfScale.x, inGlobalPos.y - halfScale.y};
    updatePerformanceValues();
    optimizeGeometry();
    transform().setPosition2D(pos.x, pos.y);
}

bool block::checkPlayerCollisions(float& sqrDistance) {
    game::player* p = gamePlayer();
    if (!p) return false;
    const float r = p->radius;
    const platform::Vec2 at = p->motion.pos;
    // With radius 0.25 and topY 0, a ball at height 0.3 is not near and sets playerIsAbove; at 0.2
    // between the sides it goes on to reportContact. This method leaves playerIsAbove alone while
    // the ball is near, so it still tells where the ball was before.
    if (!(at.x > leftX - r && at.x < rightX + r && at.y < topY + r)) {
        playerIsAbove = at.y >= topY + r;
        return false;
    }
    return reportContact(*p, sqrDistance);
}

namespace {
// The atlas entries outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(
    block::_leftIdsBlock, block::_tileIdsBlock, block::_textureHeightBlock, block::_smallTileIdBlock);
}  // namespace

}  // namespace game
