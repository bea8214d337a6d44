/*
 * Places a solid block for a course part and tests the ball against it, using atlas tiles shared
 * by the whole class. The tiles load once; each placement then sets the centre, and the contact
 * test relies on the edges that go with it. Between calls the test remembers whether the ball was
 * last clear above the top, which decides contacts near the right end.
 */
#include "objects/airCube.hpp"

#include <array>
#include <string_view>

#include "objects/blockTiles.hpp"
#include "objects/tileChoice.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace game {

void airCube::createStaticValues() {
    // A filled left list marks the whole set as loaded, so later calls cost nothing.
    if (!_leftIdsAirCube.empty()) return;
    // Repeated names weight the random choice.
    static constexpr std::array<std::string_view, 5> left = {"arcube_left0", "arcube_left0", "arcube_left0",
                                                             "arcube_left1", "arcube_left2"};
    static constexpr std::array<std::string_view, 8> middle = {"arcube_tile0", "arcube_tile0", "arcube_tile0",
                                                               "arcube_tile0", "arcube_tile0", "arcube_tile0",
                                                               "arcube_tile0", "arcube_tile1"};
    static constexpr std::array<std::string_view, 5> right = {"aircube_right0", "aircube_right1", "aircube_right2",
                                                              "aircube_right0", "aircube_right1"};
    loadTileSets(left, middle, right, _leftIdsAirCube, _tileIdsAirCube, &_rightIdsAirCube);
    _smallTileIdAirCube = _tileIdsAirCube.front();
    // Images count at half their atlas size.
    _textureHeightAirCube = tileHeight(_tileIdsAirCube.front()) * 0.5f;
}

void airCube::enable(const course::abstractPart&, platform::Vec2 inGlobalPos) {
    // The part gives the top-left corner, so halfScale must be set by now: corner (10, 4) with
    // half size (1.5, 0.5) gives centre (11.5, 3.5).
    pos = {inGlobalPos.x + halfScale.x, inGlobalPos.y - halfScale.y};
    updatePerformanceValues();
    transform().setPosition2D(pos.x, pos.y);
}

bool airCube::checkPlayerCollisions(float& sqrDistance) {
    game::player* p = gamePlayer();
    if (!p) return false;
    const float r = p->radius;
    const platform::Vec2 at = p->motion.pos;
    // Once the ball's left side has reached the right border strip, it touches the block only if
    // it came from above.
    const bool near = at.x > leftX - r && at.x < rightX + r && at.y < topY + r && at.y > botY - r &&
                      (at.x - r < rightX - rightBorderLength || playerIsAbove);
    if (!near) {
        // Updated only out of contact, so the flag holds while the ball rests on top.
        playerIsAbove = at.y >= topY + r;
        return false;
    }
    return reportContact(*p, sqrDistance);
}

namespace {
// The atlas entries outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset =
    platform::restoreOnReset(airCube::_leftIdsAirCube, airCube::_rightIdsAirCube, airCube::_tileIdsAirCube,
                             airCube::_textureHeightAirCube, airCube::_smallTileIdAirCube);
}  // namespace

}  // namespace game
