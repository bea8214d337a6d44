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
    p.cannonRide.cannonTimer = -1;
    p.cannonRide.cannonShootPostEffect = false;
    for (movie* m : {p.clips.ball, p.clips.character, p.clips.item})
        if (m) m->setScale(1);
    p.reviveStartPos = {p.motion.pos.x, std::max(0.0f, p.motion.pos.y)};
    platform::Trace::event("revive", {{"from", {p.reviveStartPos.x, p.reviveStartPos.y}}});
    p.dying.dyingTimer = -1;
    p.dying.isDying = false;
    p.dying.isDead = false;
    p.health = 3;
    if (p.hud) p.hud->updateHearts(3);
    p.cannonRide.currentCannon = nullptr;
    // The block it died on is no landing: the flight ends on the first contact coming down.
    p.motion.lastBlock = nullptr;
    p.resetStatus(false);
    shootFromCannon(p, true);
    if (auto* s = soundController::getInstance()) s->startMusic(false, 0, false);
    p.powerUp.smallTimer = -1;
    p.powerUp.gettingSmallT = -1;
    p.powerUp.gettingBigT = -1;
    p.setRadius(1, true);
    if (p.clips.character) p.clips.character->setAlpha(1);
    if (p.clips.ball) p.clips.ball->setAlpha(1);
    showClip(p.clips.character, true);
    showClip(p.clips.ball, p.type != playerType::playerC);
}

}  // namespace game
