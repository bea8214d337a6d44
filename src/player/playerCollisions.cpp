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

constexpr course::collectionType kBlockPools[] = {course::blocks_A, course::blocks_B, course::blocks_C,
                                                   course::airBlocks, course::airCubes};

float dot(platform::Vec2 a, platform::Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

bool player::getBlockCollisions() {
    sqrDistance = 1000;
    bool found = false;
    if (!sceneController) return false;
    for (course::collectionType t : kBlockPools) {
        course::objectCollection& pool = sceneController->collection(t);
        for (int i = 0; i < pool.currentObjectsLength; ++i) {
            auto* block = dynamic_cast<course::baseBlock*>(pool.getCurrentObject(i));
            if (!block || !block->checkPlayerCollisions(sqrDistance)) continue;
            found = true;
            if (block->parentPieceId != currentPieceId) {
                currentPieceId = block->parentPieceId;
                sceneController->allMonstersLeave(currentPieceId);
                if (platform::Build::isDev()) sceneController->setPieceNameText(block->parentPieceName);
            }
        }
    }
    return found;
}

void player::applyCollision(float distance) {
    Vec2 n = groundVector;
    float a = cannonShootMode ? 1.0f : dot(n, vel);
    auto* s = soundController::getInstance();
    auto landingSound = [&](float volume) {
        if (!s) return;
        if (metalPower)
            s->land_metal.play(volume);
        else
            s->land.play(volume * 1.5f);
    };

    isBounceAfterCannon = cannonShootMode;
    // A flight (a cannon shot or a revive) ends on the first contact coming down,
    // even with a copter picked up on the way.
    if (cannonShootMode) {
        if (lastPos.y > pos.y) {
            if (topClouds) topClouds->setState(false);
            float b = cannonHorizontalShotSpeed(currentCannon);
            cannonShootRemainder = (b - vel.x) * 0.5f;
            vel.x = activeSpeedCurve().evaluate(speed) + cannonShootRemainder;
            vel.y = 10;
            rotationVelocity = -100;
            lastBlock = nullptr;
            if (metalPower && cameraFollow) cameraFollow->shake(-0.01f * vel.y);
            bounceCounter = 0;
            cannonShootMode = false;
            cannonShootPostEffect = true;
            stopGoingWhenNotJumping = true;
            landingSound(1);
        }
    } else if (status == playerStatus::copter) {
        if (a < 0.001f) {
            vel += n * (-a) * 1.4f;
            if (n.x < -0.7071f) speed = 0.6f;
            if (newBlock != lastBlock) landingSound(1);
            lastBlock = newBlock;
        }
    } else if (newBlock && newBlock->doesFall && newBlock == lastBlock) {
        // Riding a falling block down: no new bounce.
    } else if (a < 0.001f && n.y > 0.70710677f) {
        if (newBlock != lastBlock && (!lastBlock || std::fabs(newBlock->topY - lastBlock->topY) > radius))
            bounceCounter = 0;
        if (bounceCounter == -1 || bounceCounter >= maxBounceCount) {
            vel -= n * a;
            bounceCounter = -1;
        } else {
            lockCamera = true;
            lockCameraY = pos.y + n.y * (radius - distance);
            bool falls = newBlock && newBlock->doesFall;
            if (bounceCounter == 0) {
                bounceFactor = 1 + std::clamp((-3 - vel.y) / 2, 0.0f, 1.0f);
                if (falls) {
                    bounceFactor *= 0.05f;
                    if (newBlock != lastBlock) landingSound(1);
                } else if (effects) {
                    effects->transform().setPosition({contact.x, contact.y, 0});
                    effects->transform().setLocalRotationZ(0);
                    effectsPlay(*this, clip_effects_land);
                }
                if (metalPower && cameraFollow) cameraFollow->shake(-0.01f * vel.y);
            }
            static constexpr float kBounceSteps[] = {1.5f, 1.0f, 0.5f, 0.25f};
            float v = bounceFactor * kBounceSteps[std::clamp(bounceCounter, 0, 3)];
            landingSound(v * v / 2.5f);
            vel.y = v;
            bounceCounter += 1;
        }
        lastBlock = newBlock;
    } else if (n.x < -0.7f && !isDying) {
        // A wall facing left ends the run; a ball already dying only slides.
        vel = n * 0.05f;
        isDying = true;
        dyingTimer = 2;
        if (s) s->setMusicVolume(0, 0.016f);
        if (pos.y > 0) {
            if (metalPower) {
                if (s) s->land_metal.play();
            } else {
                if (s) s->hurt.play(int(type), metalPower);
                if (character) character->Play(clip_hits[size_t(type)]);
            }
        }
    } else if (n.y < 0.7f) {
        vel -= n * a;
    }
    pos += n * (radius - distance);
}

bool player::getHurt(bool slowDown) {
    if (hurtTime != -1 || isDying || health <= 0) return false;
    health -= 1;
    if (hud) hud->updateHearts(health);
    speed = 0.6f;
    if (health != 0) {
        if (auto* s = soundController::getInstance()) s->hurt.play(int(type), metalPower);
        if (slowDown) vel *= 0.2f;
        hurtTime = 0;
        if (character) character->Play(clip_hits[size_t(type)]);
        if (health == 1) sickTime = 0;
        return true;
    }
    platform::Log::debug("player lost the last heart");
    isDying = true;
    dieStart = pos;
    dieStartVelX = vel.x;
    dyingTimer = 1;
    dieT = 0;
    dieRotVel = 20;
    if (character) character->setAlpha(1);
    if (ball) ball->setAlpha(1);
    bounceCounter = 0;
    showClip(item, false);
    return true;
}

}  // namespace game
