// What the player does with the block contacts: landing with a series of
// shrinking bounces, rolling, sliding, the wall death, the copter bounce, the
// cannon landing; and the loss of a heart.
#include <algorithm>
#include <cmath>

#include "course/baseBlock.hpp"
#include "course/sceneController.hpp"
#include "platform/Build.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "player/playerCannon.hpp"
#include "player/playerClips.hpp"
#include "sound/soundController.hpp"
#include "sprites/clouds.hpp"
#include "sprites/movie.hpp"
#include "sprites/ui.hpp"

namespace game {

namespace {

// The pools getBlockCollisions searches, in this order.
constexpr course::collectionType kBlockPools[] = {course::blocks_A, course::blocks_B, course::blocks_C,
                                                  course::airBlocks, course::airCubes};

float dot(platform::Vec2 a, platform::Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

// One motion.sqrDistance is handed from block to block across all the pools; it is set to 1000
// once at the start and not between pools. Without a scene controller the answer is no contact.
bool player::getBlockCollisions() {
    motion.sqrDistance = 1000;
    bool found = false;
    if (!sceneController) return false;
    for (course::collectionType t : kBlockPools) {
        course::objectCollection& pool = sceneController->collection(t);
        for (int i = 0; i < pool.currentObjectsLength; ++i) {
            auto* block = pool.currentAs<course::baseBlock>(i);
            if (!block || !block->checkPlayerCollisions(motion.sqrDistance)) continue;
            found = true;
            // Monsters are told to leave only when the touched block belongs to another piece, so
            // rolling over further blocks of the same piece does not repeat it.
            if (block->parentPieceId != motion.currentPieceId) {
                motion.currentPieceId = block->parentPieceId;
                sceneController->allMonstersLeave(motion.currentPieceId);
                if (platform::Build::isDev()) sceneController->setPieceNameText(block->parentPieceName);
            }
        }
    }
    return found;
}

// `distance` runs from the contact to the ball's centre and may be negative. The first matching
// branch wins: flight, copter, falling block, floor, left-facing wall, then a plain slide. The
// push out of the block at the end follows whichever branch ran.
void player::applyCollision(float distance) {
    Vec2 n = motion.groundVector;
    // Speed along the contact normal, negative when the ball moves into the surface. The flight
    // branch does not read it.
    float a = cannonShootMode ? 1.0f : dot(n, motion.vel);
    auto* s = soundController::getInstance();
    auto landingSound = [&](float volume) {
        if (!s) return;
        if (powerUp.metalPower)
            s->land_metal.play(volume);
        else
            s->land.play(volume * 1.5f);
    };

    // True only after a contact made in flight. stepGroundAndAir reads it so that the high bounce
    // after a shot does not use up the first jump.
    bounce.isBounceAfterCannon = cannonShootMode;
    // A flight (a cannon shot or a revive) ends on the first contact coming down,
    // even with a copter picked up on the way.
    if (cannonShootMode) {
        // A contact on the way up leaves the flight running and only gets the push at the end.
        if (motion.lastPos.y > motion.pos.y) {
            if (topClouds) topClouds->setState(false);
            float b = cannonHorizontalShotSpeed(cannonRide.currentCannon);
            // Half the gap between shot speed and current speed is carried over as extra speed: 8
            // against 2 gives 3. It fades step by step in stepGroundAndAir and stepIntegration.
            cannonRide.cannonShootRemainder = (b - motion.vel.x) * 0.5f;
            motion.vel.x = activeSpeedCurve().evaluate(motion.speed) + cannonRide.cannonShootRemainder;
            motion.vel.y = 10;
            motion.rotationVelocity = -100;
            motion.lastBlock = nullptr;
            if (powerUp.metalPower && cameraFollow) cameraFollow->shake(-0.01f * motion.vel.y);
            bounce.bounceCounter = 0;
            cannonShootMode = false;
            // Blocks jump input until the ball starts to fall from the upward 10 set above.
            cannonRide.cannonShootPostEffect = true;
            jump.stopGoingWhenNotJumping = true;
            landingSound(1);
        }
    } else if (status == playerStatus::copter) {
        if (a < 0.001f) {
            // A factor of 1 would just stop the ball at the surface; the extra 0.4 throws it back.
            // Falling at 2 onto a flat floor, it leaves upwards at 0.8.
            motion.vel += n * (-a) * 1.4f;
            if (n.x < -0.7071f) motion.speed = 0.6f;
            if (motion.newBlock != motion.lastBlock) landingSound(1);
            motion.lastBlock = motion.newBlock;
        }
    } else if (motion.newBlock && motion.newBlock->doesFall && motion.newBlock == motion.lastBlock) {
        // Riding a falling block down: no new bounce.
    } else if (a < 0.001f && n.y > 0.70710677f) {
        // The bounce series restarts only on a block whose top differs by more than a radius, so
        // level neighbouring blocks continue the series.
        if (motion.newBlock != motion.lastBlock &&
            (!motion.lastBlock || std::fabs(motion.newBlock->topY - motion.lastBlock->topY) > radius))
            bounce.bounceCounter = 0;
        // A counter of -1 means the ball has settled: it loses the speed into the floor and keeps
        // the speed along it.
        if (bounce.bounceCounter == -1 || bounce.bounceCounter >= bounce.maxBounceCount) {
            motion.vel -= n * a;
            bounce.bounceCounter = -1;
        } else {
            bounce.lockCamera = true;
            // The height the ball will have after the push at the end; update() releases the lock
            // once the ball drops below it.
            bounce.lockCameraY = motion.pos.y + n.y * (radius - distance);
            bool falls = motion.newBlock && motion.newBlock->doesFall;
            if (bounce.bounceCounter == 0) {
                // Harder landings bounce higher: a fall speed of 3 or less gives 1, 4 gives 1.5,
                // and 5 or more gives 2.
                bounce.bounceFactor = 1 + std::clamp((-3 - motion.vel.y) / 2, 0.0f, 1.0f);
                if (falls) {
                    bounce.bounceFactor *= 0.05f;
                    if (motion.newBlock != motion.lastBlock) landingSound(1);
                } else if (clips.effects) {
                    clips.effects->transform().setPosition({motion.contact.x, motion.contact.y, 0});
                    clips.effects->transform().setLocalRotationZ(0);
                    effectsPlay(*this, clips.clip_effects_land);
                }
                // Must come before vel.y is replaced by the bounce speed, since the shake is
                // scaled by the landing speed.
                if (powerUp.metalPower && cameraFollow) cameraFollow->shake(-0.01f * motion.vel.y);
            }
            static constexpr float kBounceSteps[] = {1.5f, 1.0f, 0.5f, 0.25f};
            float v = bounce.bounceFactor * kBounceSteps[std::clamp(bounce.bounceCounter, 0, 3)];
            landingSound(v * v / 2.5f);
            motion.vel.y = v;
            bounce.bounceCounter += 1;
        }
        motion.lastBlock = motion.newBlock;
    } else if (n.x < -0.7f && !dying.isDying) {
        // A wall facing left ends the run; a ball already dying only slides.
        motion.vel = n * 0.05f;
        dying.isDying = true;
        // Health is untouched here, so stepDying only runs this timer down and does not fling the
        // rider.
        dying.dyingTimer = 2;
        if (s) s->setMusicVolume(0, 0.016f);
        if (motion.pos.y > 0) {
            if (powerUp.metalPower) {
                if (s) s->land_metal.play();
            } else {
                if (s) s->hurt.play(int(type), powerUp.metalPower);
                if (clips.character) clips.character->Play(clips.clip_hits[size_t(type)]);
            }
        }
    } else if (n.y < 0.7f) {
        motion.vel -= n * a;
    }
    // Moves the centre to exactly one radius from the contact: radius 0.2 at distance 0.15 moves
    // it 0.05 along the normal.
    motion.pos += n * (radius - distance);
}

// Returns true when a heart was taken. Hits are refused while the last one still flashes (hurtTime
// other than -1), while dying, or with no hearts left.
bool player::getHurt(bool slowDown) {
    if (hurt.hurtTime != -1 || dying.isDying || health <= 0) return false;
    health -= 1;
    if (hud) hud->updateHearts(health);
    motion.speed = 0.6f;
    if (health != 0) {
        if (auto* s = soundController::getInstance()) s->hurt.play(int(type), powerUp.metalPower);
        if (slowDown) motion.vel *= 0.2f;
        hurt.hurtTime = 0;
        if (clips.character) clips.character->Play(clips.clip_hits[size_t(type)]);
        if (health == 1) hurt.sickTime = 0;
        return true;
    }
    platform::Log::debug("player lost the last heart");
    dying.isDying = true;
    // Start point and speed of the arc on which stepDying flings the rider away from the ball.
    dying.dieStart = motion.pos;
    dying.dieStartVelX = motion.vel.x;
    dying.dyingTimer = 1;
    dying.dieT = 0;
    dying.dieRotVel = 20;
    // Flashing may have left the clips transparent at this moment, so both are made solid again.
    if (clips.character) clips.character->setAlpha(1);
    if (clips.ball) clips.ball->setAlpha(1);
    bounce.bounceCounter = 0;
    showClip(clips.item, false);
    return true;
}

}  // namespace game
