#include "player/playerRevive.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Trace.hpp"
#include "player/player.hpp"
#include "player/playerCannon.hpp"
#include "player/playerClips.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"
#include "sprites/ui.hpp"

namespace game {

void revive(player& p) {
    platform::Log::debug("revive");
    // A death during a cannon ride leaves the pull or the flight running; the
    // shot ignores a call while a flight runs, so both end here first.
    p.cannonShootMode = false;
    p.cannonTimer = -1;
    p.cannonShootPostEffect = false;
    for (movie* m : {p.ball, p.character, p.item})
        if (m) m->setScale(1);
    p.reviveStartPos = {p.pos.x, std::max(0.0f, p.pos.y)};
    platform::Trace::event("revive", {{"from", {p.reviveStartPos.x, p.reviveStartPos.y}}});
    p.dyingTimer = -1;
    p.isDying = false;
    p.isDead = false;
    p.health = 3;
    if (p.hud) p.hud->updateHearts(3);
    p.currentCannon = nullptr;
    // The block it died on is no landing: the flight ends on the first contact coming down.
    p.lastBlock = nullptr;
    p.resetStatus(false);
    shootFromCannon(p, true);
    if (auto* s = soundController::getInstance()) s->startMusic(false, 0, false);
    p.smallTimer = -1;
    p.gettingSmallT = -1;
    p.gettingBigT = -1;
    p.setRadius(1, true);
    if (p.character) p.character->setAlpha(1);
    if (p.ball) p.ball->setAlpha(1);
    showClip(p.character, true);
    showClip(p.ball, p.type != playerType::playerC);
}

}  // namespace game
