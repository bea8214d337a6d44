// The player's frame step: timers, speed, jumping, integration, rolling,
// flashing, placing the clip players, effects and the distance display.
#include <algorithm>
#include <cmath>

#include "course/baseBlock.hpp"
#include "course/sceneController.hpp"
#include "platform/Build.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "player/cameraFollow.hpp"
#include "player/jumpInput.hpp"
#include "player/player.hpp"
#include "player/playerCannon.hpp"
#include "player/playerClips.hpp"
#include "player/playerMath.hpp"
#include "sound/soundController.hpp"
#include "sprites/clouds.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace game {

namespace {
soundController* sound() { return soundController::getInstance(); }
}  // namespace

bool player::jumpButtonHeld() const { return input && input->jump; }

void player::update() {
    delta = std::min(maxDelta, platform::Time::deltaTime());
    if (turnOffShadow) {
        if (front) front->unloadShadow2();
        turnOffShadow = false;
    }
    if (sceneController && sceneController->pause_bool) return;
    deltaSum += delta;
    deltaCount += 1;

    if (timeToCannonScream > 0) {
        timeToCannonScream -= delta;
        if (timeToCannonScream <= 0)
            if (auto* s = sound()) s->cannonFlyHigh.play(int(type), metalPower);
    }
    if (moved.x > 0) playTime += delta * 0.016666668f;
    if (lockCamera && pos.y < lockCameraY) lockCamera = false;

    if (isDying || isDead) {
        stepDying();
        if (isDead) {
            stepItemsWhenDead();
            return;
        }
    }
    lastPos = pos;
    stepShrinking();
    if (cannonTimer >= 0) {
        advanceCannonPull(*this);
        return;
    }
    stepStatusTimer();
    stepGroundAndAir();
    stepSpeedAndJump();

    speedEvaluated = activeSpeedCurve().evaluate(speed);
    speedTargetEvaluated = activeSpeedCurve().evaluate(speedTarget);
    if (status == playerStatus::copter) {
        lockCamera = false;
        speedEvaluated *= 1.1f;
    }

    bool held = jumpButtonHeld();
    stepIntegration(held);
    if (smallTimer > 0) {
        moved.x *= 0.5f;
        if (moved.y > 0) moved.y *= 0.5f;
    }
    if (!cannonShootMode) {
        lastPos = pos;
        if (!(isDying && pos.y <= -5)) pos += moved;
    }

    onGround = getBlockCollisions();
    if (onGround) applyCollision(sqrDistance >= 0 ? std::sqrt(sqrDistance) : -std::sqrt(-sqrDistance));
    stepAirBlocks();

    if (pos.y < -1 && !gameOverUp) {
        isDying = true;
        bringUpGameOver();
    }
    stepSpikes();
    stepMonsters();
    if (groundVector.y < 0.95f) onGround = false;

    stepRolling();
    if (isDying) {
        stepItemsWhenDead();
    } else {
        if (hurtTime != -1) stepHurtFlashing();
        stepItems();
    }
    stepSickFlashing();
    placeClipPlayers();
    stepEffects();
    stepCopterClip(held);
    stepDistance();
    stepFlicker();
}

void player::bringUpGameOver() {
    if (auto* s = sound()) {
        s->setMusicVolume(0);
        s->bgTargetVolume = 0;
        s->died_A.play();
        s->countdownStop();
        s->setMonsterDVolume(0);
    }
    gameOverUp = true;
}

void player::stepDying() {
    if (health < 1) {
        dieT += delta;
        dieRotVel -= 0.1f;
        dyingFlyPos.x = dieStart.x + dieStartVelX * 0.70710677f * dieT;
        dyingFlyPos.y = dieStart.y + 6.0104074f * dieT - 0.5f * 15 * dieT * dieT;
        characterRotation += dieRotVel;
    }
    dyingTimer -= delta;
    if (dyingTimer < 0 && !gameOverUp) bringUpGameOver();
    if (auto* s = sound()) s->bgTargetVolume = 0;
}

void player::stepShrinking() {
    if (gettingSmallT >= 0) {
        gettingSmallT += delta;
        float v = gettingSmallCurve.evaluate(gettingSmallT);
        setRadius(1 - v + 0.33f * v, true);
        if (gettingSmallT > gettingSmallCurveEnd) {
            gettingSmallT = -1;
            smallTimer = 8;
        }
        if (auto* s = sound()) s->setMusicPitch(1 - v + 0.7f * v);
    } else if (gettingBigT >= 0) {
        gettingBigT += delta;
        float v = gettingSmallCurve.evaluate(gettingBigT);
        setRadius(v + 0.33f * (1 - v), true);
        if (gettingBigT > gettingSmallCurveEnd) gettingBigT = -1;
        if (auto* s = sound()) s->setMusicPitch(v + 0.7f * (1 - v));
    }
    if (smallTimer > 0) {
        smallTimer -= delta;
        // Ends at exactly 0 too: frame times that are binary fractions can land on it.
        if (smallTimer <= 0) {
            smallTimer = -1;
            gettingBigT = 0;
        }
    }
}

void player::stepStatusTimer() {
    if (!(statusTime > 0) || isDying || isDead) return;
    statusTime -= delta;
    auto* s = sound();
    if (statusTime <= 0) {
        if (status == playerStatus::metal) removePendingMonsters();
        if (status == playerStatus::copter) isJumping = true;
        if (s) s->stop_bg();
        resetStatus(false);
        setCountDownState(false);
        return;
    }
    if (statusTime >= 3) {
        alreadyPlayedCountdown = false;
        return;
    }
    if (!alreadyPlayedCountdown) {
        if (s) s->countdownPlay();
        alreadyPlayedCountdown = true;
    }
    if (currentCountDownNumber == -1) setCountDownState(true);
    int n = statusTime > 2 ? 3 : (statusTime > 1 ? 2 : 1);
    if (n != currentCountDownNumber) {
        if (countdown) countdown->Play(digitIds[size_t(n)]);
        currentCountDownNumber = n;
    }
    if (n == 1 && statusTime < statusMaxTimeFalloff) {
        if (item) item->setAlpha(2 * statusTime);
        if (countdown) countdown->setAlpha(2 * statusTime);
        if (s) s->bgTargetVolume = 2 * statusTime;
    }
}

void player::stepGroundAndAir() {
    if (onGround) {
        alreadyBlinked = false;
        if (cannonShootMode)
            if (topClouds) topClouds->setState(false);
        if (setTopCloudsFalseWhenOnGround) {
            if (topClouds) topClouds->setState(false);
            setTopCloudsFalseWhenOnGround = false;
        }
        jumpCount = 0;
        airTime = 0;
        cannonShootRemainder -= cannonShootRemainder * 0.05f;
        if (!cannonShootMode) stopGoingWhenNotJumping = true;
    } else {
        airTime += delta;
        bool showsRollOrBlink = character && (character->clipId == clip_rolls[size_t(type)] ||
                                              character->clipId == clip_blinks[size_t(type)]);
        if (type != playerType::playerC && dontBlinkUntil < 0 && !alreadyBlinked && airTime > 0.45f &&
            characterRotationPerc > 0 && vel.y < 0 && showsRollOrBlink) {
            character->Play(clip_blinks[size_t(type)]);
            alreadyBlinked = true;
            dontBlinkUntil = 5;
        }
    }
    if (dontBlinkUntil >= 0) dontBlinkUntil -= delta;
    if (bounceCounter == -1 && airTime > 0.05f) bounceCounter = 0;
    if (airTime > 0 && jumpCount == 0 && !isBounceAfterCannon &&
        (!lastBlock || pos.y < lastBlock->topY + radius - 0.15f))
        jumpCount = 1;
    if (!cannonShootMode && cannonShootPostEffect && vel.y < 0) cannonShootPostEffect = false;
}

void player::stepSpeedAndJump() {
    if (status == playerStatus::copter) {
        speedTarget += 0.0003f;
        speed += (speedTarget - speed) * 0.02f;
    } else {
        stepJumpInput();
        speedTarget += 0.0003f;
        if (onGround) speed += (speedTarget - speed) * 0.02f;
    }
    if (speed > speedTarget) speed = speedTarget;
}

void player::stepJumpInput() {
    bool released = !jumpButtonHeld() || cannonShootMode || isDying || cannonShootPostEffect || ignoreJumpAfterCopter;
    if (released) {
        isJumping = false;
        jumpTimeInt = -1;
        if (!cannonShootMode && vel.y > 0 && stopGoingWhenNotJumping) {
            float jumpTimeStay = input ? input->jumpTimeStay : 0;
            vel.y *= (jumpTimeStay > 0.1f || cannonShootPostEffect) ? 0.8f : 0.6f;
        }
        return;
    }
    lockCamera = false;
    if (isJumping) {
        jumpTimeInt += 1;
        return;
    }
    if (jumpCount > 1) {
        jumpTimeInt = -1;
        return;
    }
    if (auto* s = sound()) {
        if (jumpCount == 0)
            (metalPower ? s->jump_metal : s->jump).play();
        else
            (metalPower ? s->djump_metal : s->djump).play();
    }
    isJumping = true;
    stopGoingWhenNotJumping = true;
    vel.y = jumpVelocity();
    bounceCounter = 0;
    jumpCount += 1;
    alreadyBlinked = false;
    if (cameraFollow) cameraFollow->maxYT = 1;
    jumpTimeInt = 1;
}

void player::stepIntegration(bool held) {
    if (cannonShootMode) {
        cannonFlight(*this);
        return;
    }
    bool copter = status == playerStatus::copter;
    if (copter && held && !isDying && !isDead) {
        if (vel.y < 0) vel.y *= 0.85f;
        vel.y = std::min(2.0f, vel.y + 0.05f);
        acc = {vel.x, vel.y};
        vel.x = speedEvaluated;
        moved = vel * delta + 0.5f * acc * delta * delta;
        if (auto* s = sound()) s->bgTargetVolume = 1;
        ignoreJumpAfterCopter = true;
        return;
    }
    if (!held) ignoreJumpAfterCopter = false;
    if (!isDying) {
        cannonShootRemainder -= cannonShootRemainder * 0.02f;
        acc = type == playerType::playerD ? gravity * 0.7f : gravity;
        vel.y += 0.8f * acc.y * delta;
        vel.x = speedEvaluated + cannonShootRemainder;
        moved = vel * delta + 0.5f * acc * delta * delta;
    } else if (pos.y > -5) {
        vel.y -= 8 * delta;
        moved = vel * delta + 0.5f * Vec2(0, -10) * delta * delta;
    }
    if (copter && !held && !isDying && !isDead)
        if (auto* s = sound()) s->bgTargetVolume = 0.25f;
}

void player::stepRolling() {
    if (status != playerStatus::copter) {
        if (!onGround || cannonShootMode)
            rotationVelocity *= 0.95f;
        else
            rotationVelocity = -(moved.x * direction.x + moved.y * direction.y) * rotationDenom;
        rotation += rotationVelocity;
        if (characterRotationPerc > 0) {
            characterRotationPerc = std::min(1.0f, characterRotationPerc + 0.02f);
            characterRotation += rotationVelocity;
        }
    } else if (!isDying) {
        rotation = 0;
        characterRotation = 0;
    }
}

void player::setRiderBallAlpha(float a, bool withItem) {
    if (character) character->setAlpha(a);
    if (ball) ball->setAlpha(a);
    if (withItem && item) item->setAlpha(a);
}

void player::stepHurtFlashing() {
    hurtTime += delta;
    if (hurtTime > 1) {
        hurtTime = -1;
        setRiderBallAlpha(1, true);
        return;
    }
    hurtTransparencyCounter += 1;
    float a = 1;
    if (hurtTransparencyCounter >= 5)
        hurtTransparencyCounter = 0;
    else
        a = hurtTransparencyCounter < 3 ? 1.0f : 0.0f;
    setRiderBallAlpha(a, false);
    if (hurtTime > 0.5f && character && character->clipId == clip_hits[size_t(type)]) {
        if (status == playerStatus::copter) {
            character->Play(clip_copters[size_t(type)]);
        } else {
            character->Play(clip_rolls[size_t(type)]);
            characterRotation = 0;
            characterRotationPerc = 0;
        }
    }
}

void player::stepSickFlashing() {
    if (health != 1) return;
    sickTime += delta;
    float a = (std::cos(45 * sickTime) + 1) * 0.5f;
    setRiderBallAlpha(a, true);
}

void player::placeClipPlayers() {
    transform().setPosition({pos.x, pos.y, 0});
    if (ball) {
        ball->transform().setPosition({pos.x, pos.y, 0});
        ball->transform().setLocalRotationZ(rotation);
    }
    if (character) {
        auto& t = character->transform();
        bool flung = (isDying || isDead) && health < 1;
        Vec2 at = flung ? dyingFlyPos : pos;
        t.setPosition({at.x, at.y, 0});
        if (!(isDying && health >= 1)) t.setLocalRotationZ(characterRotation);
        if (metalPower) t.setLocalRotationZ(rotation);
    }
    if (item) {
        float offset = 0;
        if (status == playerStatus::copter) {
            size_t entry = type == playerType::playerC ? 2 : size_t(ballType);
            offset = copterScale * copterPositions[entry];
        }
        item->transform().setPosition({pos.x, pos.y + offset, -0.01f});
    }
    if (countdown) {
        float ys = ball ? ball->transform().localScale().y : 1.0f;
        countdown->transform().setPosition({pos.x, pos.y + 0.27f * ys, -0.03f});
    }
}

void player::stepEffects() {
    if (!effects) return;
    auto& t = effects->transform();
    if (jumpTimeInt == 2 && status != playerStatus::copter && playTime > 0.0005f) {
        if (jumpCount != 1) {
            effectsPlay(*this, clip_effects_djump);
            t.setLocalRotationZ(-(30 + 15 * range(speedEvaluated, 2.3f, 2.36f)));
        } else if (lastBlock) {
            t.setPosition({pos.x, lastBlock->topY, 0});
            t.setLocalRotationZ(0);
            if (pos.y - lastBlock->topY < 0.33f && lastBlock->rightX > pos.x && !lastBlock->doesFall)
                effectsPlay(*this, clip_effects_jump);
        }
    }
    if (effects_constrainDJump) t.setPosition({pos.x, pos.y, 0});
    if (effects_constrainTrail) {
        Vec2 d = pos - lastPos;
        t.setLocalRotationZ(35 - platform::unsignedAngleDeg({0, 1}, d));
        Vec2 behind = pos - 0.15f * (radius * defaultRadiusDenom) * platform::normalizedOrZero(d);
        t.setPosition({behind.x, behind.y, 0});
    }
    if (trailTransparencyT >= 0) {
        trailTransparencyT += delta;
        effects->setAlpha(trailTransparencyCurve.evaluate(trailTransparencyT));
        if (trailTransparencyT > trailTransparencyLastTime) {
            trailTransparencyT = -1;
            if (effects->clipId == clip_effects_trail) {
                effects->setEnabled(false);
                showClip(effects, false);
                effects->setAlpha(1);
            }
        }
    }
}

void player::stepCopterClip(bool held) {
    if (status != playerStatus::copter || type == playerType::playerC || !character) return;
    int c = clip_copters[size_t(type)];
    bool showsC = character->clipId == c;
    if (held) {
        if (!showsC || character->currentPlayMode == playMode::onceRev) character->Play(c, playMode::once);
    } else {
        if (!showsC || character->currentPlayMode == playMode::once) character->Play(c, playMode::onceRev);
    }
}

void player::stepDistance() {
    if (!isDying) {
        meterInfoNew = getDistance();
        if (meterInfoNew != meterInfoOld) {
            if (hud && hud->meters) hud->meters->setPoints(meterInfoNew, true);
            meterInfoOld = meterInfoNew;
        }
    }
    if (platform::Build::isDev()) {
        if (speedSign) speedSign->showNow(int(std::floor(speedEvaluated * 100)));
        if (speedTargetSign) speedTargetSign->showNow(int(std::floor(speedTargetEvaluated * 100)));
    }
}

void player::stepFlicker() {
    if (ballType == game::ballType::ballX) {
        invisibleBallT += 0.032f;
        if (invisibleBallT > 2) invisibleBallT -= 2;
        if (ball) ball->setAlpha(invisibleBallCurve.evaluate(invisibleBallT));
        if (hurtTime == -1 && character) {
            float m = nearestMonsterSqrDistance(10);
            float a = metalPower ? 1.0f : platform::clamp01(invisibleBallCharacterCurve.evaluate(invisibleBallT) * m);
            character->setAlpha(a);
        }
    }
    if (status == playerStatus::magnet) {
        invisibleMagnetT += delta;
        float v = invisibleMagnetCurve.evaluate(std::fmod(invisibleMagnetT, 0.5f));
        if (ball) ball->setAlpha(ballType == game::ballType::ballX ? 0.1f * v : v);
    }
}

}  // namespace game
