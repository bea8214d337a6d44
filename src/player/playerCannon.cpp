// The player's cannon ride: the pull into the cannon, the shot and the flight
// on the cannon's fixed arc. The landing, the first block contact while coming
// down, is part of the collision resolution.
#include "player/playerCannon.hpp"

#include "course/sceneController.hpp"
#include "objects/cannon.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "player/playerClips.hpp"
#include "sprites/clouds.hpp"
#include "sprites/movie.hpp"

namespace game {

namespace {
void scaleClips(player& p, float s) {
    for (movie* m : {p.clips.ball, p.clips.character, p.clips.item})
        if (m) m->setScale(s);
}
}  // namespace

void goIntoCannon(player& p, cannon& c) {
    if (p.cannonShootMode || p.cannonRide.cannonTimer != -1) return;
    p.cannonRide.cannonTimer = 0;
    p.cannonRide.currentCannon = &c;
    p.cannonRide.cannonStartPos = p.motion.pos;
}

void shootFromCannon(player& p, bool fromRevive) {
    if (p.cannonShootMode) return;
    p.cannonRide.cannonTimer = -1;
    if (!fromRevive && p.cannonRide.currentCannon) p.cannonRide.currentCannon->setEnabled(false);
    p.cannonShootMode = true;
    p.clips.alreadyBlinked = false;
    p.cannonRide.cannonShootTimer = 0;
    p.motion.onGround = false;
    if (p.status == playerStatus::copter) p.resetStatus(false);
    p.motion.characterRotationPerc = 1;
    if (!p.powerUp.metalPower && p.clips.character) p.clips.character->PlayFromEnd(p.clips.clip_rolls[size_t(p.type)]);
    scaleClips(p, 1);
    p.motion.rotationVelocity = -50;
    if (p.sceneController)
        p.sceneController->setCannonPiece(fromRevive ? nullptr : p.cannonRide.currentCannon, fromRevive);
    if (p.topClouds) p.topClouds->setState(true);
    effectsPlay(p, p.clips.clip_effects_trail);
    p.clips.trailTransparencyT = 0;
    if (p.clips.character) p.clips.character->setAlpha(1);
    if (p.clips.ball) p.clips.ball->setAlpha(1);
    p.bounce.lockCamera = false;
    p.cannonRide.timeToCannonScream = 0.1f;
    if (p.cameraFollow) p.cameraFollow->maxYT = 1;
}

bool advanceCannonPull(player& p) {
    p.cannonRide.cannonTimer += p.motion.delta;
    if (p.cannonRide.cannonTimer > player::cannonMaxPullTime || !p.cannonRide.currentCannon) return false;
    // Drawn into the cannon's middle, shrinking away; after the pull the ball
    // waits inside at the last scale until the cannon fires.
    const float k = p.cannonRide.cannonTimer / player::cannonMaxPullTime;
    p.motion.pos = p.cannonRide.cannonStartPos * (1 - k) + p.cannonRide.currentCannon->pos * k;
    for (movie* m : {p.clips.ball, p.clips.character})
        if (m) m->transform().setPosition({p.motion.pos.x, p.motion.pos.y, 0});
    scaleClips(p, 1 - k);
    return true;
}

void cannonFlight(player& p) {
    p.cannonRide.cannonShootTimer += p.motion.delta;
    p.motion.pos = p.cannonRide.currentCannon ? p.cannonRide.currentCannon->getShootPos(p.cannonRide.cannonShootTimer)
                                              : cannon::getShootPosRev(p.cannonRide.cannonShootTimer, p.reviveStartPos);
}

float cannonHorizontalShotSpeed(const cannon* c) {
    // The revive shot lands at the speed of a (8, 8) shot.
    return c ? c->horizontalShotSpeed() : 8.0f;
}

}  // namespace game
