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
    for (movie* m : {p.ball, p.character, p.item})
        if (m) m->setScale(s);
}
}  // namespace

void goIntoCannon(player& p, cannon& c) {
    if (p.cannonShootMode || p.cannonTimer != -1) return;
    p.cannonTimer = 0;
    p.currentCannon = &c;
    p.cannonStartPos = p.pos;
}

void shootFromCannon(player& p, bool fromRevive) {
    if (p.cannonShootMode) return;
    p.cannonTimer = -1;
    if (!fromRevive && p.currentCannon) p.currentCannon->setEnabled(false);
    p.cannonShootMode = true;
    p.alreadyBlinked = false;
    p.cannonShootTimer = 0;
    p.onGround = false;
    if (p.status == playerStatus::copter) p.resetStatus(false);
    p.characterRotationPerc = 1;
    if (!p.metalPower && p.character) p.character->PlayFromEnd(p.clip_rolls[size_t(p.type)]);
    scaleClips(p, 1);
    p.rotationVelocity = -50;
    if (p.sceneController)
        p.sceneController->setCannonPiece(fromRevive ? nullptr : p.currentCannon, fromRevive);
    if (p.topClouds) p.topClouds->setState(true);
    effectsPlay(p, p.clip_effects_trail);
    p.trailTransparencyT = 0;
    if (p.character) p.character->setAlpha(1);
    if (p.ball) p.ball->setAlpha(1);
    p.lockCamera = false;
    p.timeToCannonScream = 0.1f;
    if (p.cameraFollow) p.cameraFollow->maxYT = 1;
}

bool advanceCannonPull(player& p) {
    p.cannonTimer += p.delta;
    if (p.cannonTimer > player::cannonMaxPullTime || !p.currentCannon) return false;
    // Drawn into the cannon's middle, shrinking away; after the pull the ball
    // waits inside at the last scale until the cannon fires.
    const float k = p.cannonTimer / player::cannonMaxPullTime;
    p.pos = p.cannonStartPos * (1 - k) + p.currentCannon->pos * k;
    for (movie* m : {p.ball, p.character})
        if (m) m->transform().setPosition({p.pos.x, p.pos.y, 0});
    scaleClips(p, 1 - k);
    return true;
}

void cannonFlight(player& p) {
    p.cannonShootTimer += p.delta;
    p.pos = p.currentCannon ? p.currentCannon->getShootPos(p.cannonShootTimer)
                            : cannon::getShootPosRev(p.cannonShootTimer, p.reviveStartPos);
}

float cannonHorizontalShotSpeed(const cannon* c) {
    // The revive shot lands at the speed of a (8, 8) shot.
    return c ? c->horizontalShotSpeed() : 8.0f;
}

}  // namespace game
