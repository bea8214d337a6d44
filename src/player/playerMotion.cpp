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

/// The magnet's throb at flicker value v (1 at rest, 0.2 at its deepest): the ball's
/// own colours shaded towards a cool blue, never see-through.
platform::Color magnetPulse(float v) {
    // v = 1 gives k = 0 and plain white; v = 0.2 gives k = 1 and the tint (0.7, 0.84, 1).
    const float k = platform::clamp01((1 - v) / 0.8f);
    return {1 - 0.3f * k, 1 - 0.16f * k, 1, 1};
}
}  // namespace

// Without an input object the button counts as released.
bool player::jumpButtonHeld() const { return input && input->jump; }

// One frame of the player. Timers and speed come first, then movement, block contacts, hazards and
// items, and last the clips, which are placed from the final position. A running cannon pull or a
// dead player ends the frame early.
void player::update() {
    // The cap keeps a long frame from moving the ball too far in a single step.
    motion.delta = std::min(maxDelta, platform::Time::deltaTime());
    // Handled before the pause test, so the shadow is unloaded even while the game is paused.
    if (clips.turnOffShadow) {
        if (front) front->unloadShadow2();
        clips.turnOffShadow = false;
    }
    if (sceneController && sceneController->pause_bool) return;
    motion.deltaSum += motion.delta;
    motion.deltaCount += 1;

    if (cannonRide.timeToCannonScream > 0) {
        cannonRide.timeToCannonScream -= motion.delta;
        if (cannonRide.timeToCannonScream <= 0)
            if (auto* s = sound()) s->cannonFlyHigh.play(int(type), powerUp.metalPower);
    }
    // One sixtieth of the frame time, which makes playTime count minutes. `moved` still holds the
    // previous step here, so time spent not advancing is left out.
    if (motion.moved.x > 0) run.playTime += motion.delta * 0.016666668f;
    if (bounce.lockCamera && motion.pos.y < bounce.lockCameraY) bounce.lockCamera = false;

    // A dying ball goes on through the rest of the frame and keeps falling; a dead one only has
    // its items evaluated.
    if (dying.isDying || dying.isDead) {
        stepDying();
        if (dying.isDead) {
            stepItemsWhenDead();
            return;
        }
    }
    // Taken before the flight can change pos, because `moved` and the landing test both compare
    // against it.
    motion.lastPos = motion.pos;
    stepShrinking();
    // From the pull until the shot sets the timer back to -1, nothing below runs: no status
    // countdown, no collisions, no items.
    if (cannonRide.cannonTimer >= 0) {
        advanceCannonPull(*this);
        return;
    }
    stepStatusTimer();
    stepGroundAndAir();
    stepSpeedAndJump();

    // Evaluated after the speed step and before integration, so the ball moves at this frame's
    // speed.
    speedEvaluated = activeSpeedCurve().evaluate(motion.speed);
    speedTargetEvaluated = activeSpeedCurve().evaluate(motion.speedTarget);
    if (status == playerStatus::copter) {
        bounce.lockCamera = false;
        speedEvaluated *= 1.1f;
    }

    bool held = jumpButtonHeld();
    stepIntegration(held);
    // The small ball covers half the distance forwards and upwards but falls at full rate.
    if (powerUp.smallTimer > 0) {
        motion.moved.x *= 0.5f;
        if (motion.moved.y > 0) motion.moved.y *= 0.5f;
    }
    if (!cannonShootMode) {
        motion.lastPos = motion.pos;
        // A dying ball stops sinking once it is at -5 or lower.
        if (!(dying.isDying && motion.pos.y <= -5)) motion.pos += motion.moved;
    } else {
        // The flight put the ball on its arc: this is the step the monster
        // test sweeps, not the last rolling one.
        motion.moved = motion.pos - motion.lastPos;
    }

    motion.onGround = getBlockCollisions();
    // sqrDistance can be negative, and a plain root would then give NaN. Keeping the sign turns
    // -0.04 into -0.2, which makes the push out longer than a radius.
    if (motion.onGround)
        applyCollision(motion.sqrDistance >= 0 ? std::sqrt(motion.sqrDistance) : -std::sqrt(-motion.sqrDistance));
    stepAirBlocks();

    // A ball below -1 ends the run at once, without waiting for dyingTimer; gameOverUp keeps this
    // to one time.
    if (motion.pos.y < -1 && !run.gameOverUp) {
        dying.isDying = true;
        bringUpGameOver();
    }
    stepSpikes();
    stepMonsters();
    // Ground tilted by more than about 18 degrees does not count as ground for rolling, speeding
    // up or resetting the jumps.
    if (motion.groundVector.y < 0.95f) motion.onGround = false;

    stepRolling();
    if (dying.isDying) {
        stepItemsWhenDead();
    } else {
        if (hurt.hurtTime != -1) stepHurtFlashing();
        stepItems();
    }
    // The order settles who decides the alpha: last-heart flashing overwrites the hurt flashing
    // above, and stepFlicker at the end overwrites the ball's alpha for ballX.
    stepSickFlashing();
    placeClipPlayers();
    stepEffects();
    stepCopterClip(held);
    stepDistance();
    stepFlicker();
}

// Sets gameOverUp but does not test it; the callers do, so the sound plays once per run.
void player::bringUpGameOver() {
    if (auto* s = sound()) {
        s->setMusicVolume(0);
        s->bgTargetVolume = 0;
        s->died_A.play();
        s->countdownStop();
        s->setMonsterDVolume(0);
    }
    run.gameOverUp = true;
}

void player::stepDying() {
    // Only a lost last heart flings the rider. After a wall hit or a fall with hearts left, just
    // the timer below runs.
    if (health < 1) {
        dying.dieT += motion.delta;
        dying.dieRotVel -= 0.1f;
        dying.dyingFlyPos.x = dying.dieStart.x + dying.dieStartVelX * 0.70710677f * dying.dieT;
        // The arc rises for about 0.4 s to roughly 1.2 above dieStart, then falls under a pull of
        // 15.
        dying.dyingFlyPos.y = dying.dieStart.y + 6.0104074f * dying.dieT - 0.5f * 15 * dying.dieT * dying.dieT;
        motion.characterRotation += dying.dieRotVel;
    }
    dying.dyingTimer -= motion.delta;
    if (dying.dyingTimer < 0 && !run.gameOverUp) bringUpGameOver();
    if (auto* s = sound()) s->bgTargetVolume = 0;
}

// Runs the cycle of shrinking, 8 s small and growing back. A timer of -1 means that phase is off,
// and shrinking goes before growing if both are set.
void player::stepShrinking() {
    if (powerUp.gettingSmallT >= 0) {
        powerUp.gettingSmallT += motion.delta;
        float v = powerUp.gettingSmallCurve.evaluate(powerUp.gettingSmallT);
        // Scale goes from 1 at v = 0 to 0.33 at v = 1; halfway it is 0.665. The music pitch
        // follows from 1 down to 0.7.
        setRadius(1 - v + 0.33f * v, true);
        if (powerUp.gettingSmallT > powerUp.gettingSmallCurveEnd) {
            powerUp.gettingSmallT = -1;
            powerUp.smallTimer = 8;
        }
        if (auto* s = sound()) s->setMusicPitch(1 - v + 0.7f * v);
    } else if (powerUp.gettingBigT >= 0) {
        powerUp.gettingBigT += motion.delta;
        float v = powerUp.gettingSmallCurve.evaluate(powerUp.gettingBigT);
        // The same curve with the ends swapped, so the ball grows from 0.33 back to 1.
        setRadius(v + 0.33f * (1 - v), true);
        if (powerUp.gettingBigT > powerUp.gettingSmallCurveEnd) powerUp.gettingBigT = -1;
        if (auto* s = sound()) s->setMusicPitch(v + 0.7f * (1 - v));
    }
    if (powerUp.smallTimer > 0) {
        powerUp.smallTimer -= motion.delta;
        // Ends at exactly 0 too: frame times that are binary fractions can land on it.
        if (powerUp.smallTimer <= 0) {
            powerUp.smallTimer = -1;
            powerUp.gettingBigT = 0;
        }
    }
}

void player::stepStatusTimer() {
    // The status time stands still once the player is dying.
    if (!(powerUp.statusTime > 0) || dying.isDying || dying.isDead) return;
    powerUp.statusTime -= motion.delta;
    auto* s = sound();
    if (powerUp.statusTime <= 0) {
        if (status == playerStatus::metal) removePendingMonsters();
        if (status == playerStatus::copter) jump.isJumping = true;
        if (s) s->stop_bg();
        resetStatus(false);
        setCountDownState(false);
        return;
    }
    // Time topped up to 3 or more arms the countdown sound again for the next run down.
    if (powerUp.statusTime >= 3) {
        powerUp.alreadyPlayedCountdown = false;
        return;
    }
    if (!powerUp.alreadyPlayedCountdown) {
        if (s) s->countdownPlay();
        powerUp.alreadyPlayedCountdown = true;
    }
    if (powerUp.currentCountDownNumber == -1) setCountDownState(true);
    // Counts in whole steps: 2.5 left shows 3, exactly 2 shows 2, and 0.5 shows 1. The digit clip
    // is started only when the number changes.
    int n = powerUp.statusTime > 2 ? 3 : (powerUp.statusTime > 1 ? 2 : 1);
    if (n != powerUp.currentCountDownNumber) {
        if (clips.countdown) clips.countdown->Play(digitIds[size_t(n)]);
        powerUp.currentCountDownNumber = n;
    }
    if (n == 1 && powerUp.statusTime < statusMaxTimeFalloff) {
        // Fades in step with the time left, 0.25 giving half alpha, and reaches zero as the status
        // ends.
        if (clips.item) clips.item->setAlpha(2 * powerUp.statusTime);
        if (clips.countdown) clips.countdown->setAlpha(2 * powerUp.statusTime);
        if (s) s->bgTargetVolume = 2 * powerUp.statusTime;
    }
}

void player::stepGroundAndAir() {
    // onGround is still the result of the previous frame's contacts.
    if (motion.onGround) {
        clips.alreadyBlinked = false;
        if (cannonShootMode)
            if (topClouds) topClouds->setState(false);
        // Lets a status end in the air while the clouds stay until the ball touches down.
        if (powerUp.setTopCloudsFalseWhenOnGround) {
            if (topClouds) topClouds->setState(false);
            powerUp.setTopCloudsFalseWhenOnGround = false;
        }
        jump.jumpCount = 0;
        motion.airTime = 0;
        cannonRide.cannonShootRemainder -= cannonRide.cannonShootRemainder * 0.05f;
        if (!cannonShootMode) jump.stopGoingWhenNotJumping = true;
    } else {
        motion.airTime += motion.delta;
        bool showsRollOrBlink = clips.character && (clips.character->clipId == clips.clip_rolls[size_t(type)] ||
                                                    clips.character->clipId == clips.clip_blinks[size_t(type)]);
        // A blink needs a fall after 0.45 of air time while the roll or blink clip shows. It
        // happens once per jump or landing, and then not again until dontBlinkUntil has counted
        // down from 5.
        if (type != playerType::playerC && clips.dontBlinkUntil < 0 && !clips.alreadyBlinked &&
            motion.airTime > 0.45f && motion.characterRotationPerc > 0 && motion.vel.y < 0 && showsRollOrBlink) {
            clips.character->Play(clips.clip_blinks[size_t(type)]);
            clips.alreadyBlinked = true;
            clips.dontBlinkUntil = 5;
        }
    }
    if (clips.dontBlinkUntil >= 0) clips.dontBlinkUntil -= motion.delta;
    // A settled ball that has been off the ground for more than 0.05 gets a fresh bounce series on
    // its next landing.
    if (bounce.bounceCounter == -1 && motion.airTime > 0.05f) bounce.bounceCounter = 0;
    // Dropping off an edge uses up the first jump, which leaves one in the air. The 0.15 margin
    // below resting height keeps the small landing bounces from counting as a drop.
    if (motion.airTime > 0 && jump.jumpCount == 0 && !bounce.isBounceAfterCannon &&
        (!motion.lastBlock || motion.pos.y < motion.lastBlock->topY + radius - 0.15f))
        jump.jumpCount = 1;
    if (!cannonShootMode && cannonRide.cannonShootPostEffect && motion.vel.y < 0)
        cannonRide.cannonShootPostEffect = false;
}

void player::stepSpeedAndJump() {
    if (status == playerStatus::copter) {
        motion.speedTarget += 0.0003f;
        // Closes 2% of the gap per step: from 0.6 towards 1.0 the first step adds 0.008. On the
        // other path this happens only on the ground, so a ball slowed by a hit regains no speed
        // in the air.
        motion.speed += (motion.speedTarget - motion.speed) * 0.02f;
    } else {
        stepJumpInput();
        motion.speedTarget += 0.0003f;
        if (motion.onGround) motion.speed += (motion.speedTarget - motion.speed) * 0.02f;
    }
    if (motion.speed > motion.speedTarget) motion.speed = motion.speedTarget;
}

void player::stepJumpInput() {
    // In flight, while dying, in the bounce after a shot and after copter flying with the button
    // still down, a held button is treated as let go.
    bool released = !jumpButtonHeld() || cannonShootMode || dying.isDying || cannonRide.cannonShootPostEffect ||
                    jump.ignoreJumpAfterCopter;
    if (released) {
        jump.isJumping = false;
        jump.jumpTimeInt = -1;
        if (!cannonShootMode && motion.vel.y > 0 && jump.stopGoingWhenNotJumping) {
            float jumpTimeStay = input ? input->jumpTimeStay : 0;
            // Letting go early cuts the rise on each step: 3 becomes 1.8, then 1.08. A press
            // longer than 0.1 is cut more gently. Bounces off spikes and monsters clear
            // stopGoingWhenNotJumping and keep their full height.
            motion.vel.y *= (jumpTimeStay > 0.1f || cannonRide.cannonShootPostEffect) ? 0.8f : 0.6f;
        }
        return;
    }
    bounce.lockCamera = false;
    // The button is still down from the last jump; only the steps are counted until it is
    // released.
    if (jump.isJumping) {
        jump.jumpTimeInt += 1;
        return;
    }
    // Both jumps are used up, so the press does nothing until a landing or a bounce lowers the
    // count.
    if (jump.jumpCount > 1) {
        jump.jumpTimeInt = -1;
        return;
    }
    if (auto* s = sound()) {
        if (jump.jumpCount == 0)
            (powerUp.metalPower ? s->jump_metal : s->jump).play();
        else
            (powerUp.metalPower ? s->djump_metal : s->djump).play();
    }
    jump.isJumping = true;
    jump.stopGoingWhenNotJumping = true;
    // Replaces the vertical speed instead of adding to it, so a second jump rises equally well out
    // of a fast fall.
    motion.vel.y = jumpVelocity();
    bounce.bounceCounter = 0;
    jump.jumpCount += 1;
    clips.alreadyBlinked = false;
    if (cameraFollow) cameraFollow->maxYT = 1;
    // The next held step makes this 2, the value on which stepEffects starts the jump effect.
    jump.jumpTimeInt = 1;
}

// Works out `moved` and the velocity; update() then applies the move. In flight cannonFlight
// writes pos itself, and update() derives `moved` from it.
void player::stepIntegration(bool held) {
    if (cannonShootMode) {
        cannonFlight(*this);
        return;
    }
    bool copter = status == playerStatus::copter;
    if (copter && held && !dying.isDying && !dying.isDead) {
        // Holding the button brakes a fall by 15% per step and adds a little lift, up to a climb
        // of 2.
        if (motion.vel.y < 0) motion.vel.y *= 0.85f;
        motion.vel.y = std::min(2.0f, motion.vel.y + 0.05f);
        motion.acc = {motion.vel.x, motion.vel.y};
        motion.vel.x = speedEvaluated;
        motion.moved = motion.vel * motion.delta + 0.5f * motion.acc * motion.delta * motion.delta;
        if (auto* s = sound()) s->bgTargetVolume = 1;
        // If the copter ends with the button down, this stops the held button from starting a
        // jump; it is cleared on the first step with the button up.
        jump.ignoreJumpAfterCopter = true;
        return;
    }
    if (!held) jump.ignoreJumpAfterCopter = false;
    if (!dying.isDying) {
        cannonRide.cannonShootRemainder -= cannonRide.cannonShootRemainder * 0.02f;
        // Type playerD falls with 70% of the gravity, which makes its jumps higher and longer.
        motion.acc = type == playerType::playerD ? motion.gravity * 0.7f : motion.gravity;
        motion.vel.y += 0.8f * motion.acc.y * motion.delta;
        // Horizontal speed is rebuilt from the curve here, so a change to vel.x elsewhere does not
        // last; a lasting slowdown has to go through motion.speed.
        motion.vel.x = speedEvaluated + cannonRide.cannonShootRemainder;
        motion.moved = motion.vel * motion.delta + 0.5f * motion.acc * motion.delta * motion.delta;
    } else if (motion.pos.y > -5) {
        // The dying ball gets no more forward drive and falls under its own fixed pull until -5.
        motion.vel.y -= 8 * motion.delta;
        motion.moved = motion.vel * motion.delta + 0.5f * Vec2(0, -10) * motion.delta * motion.delta;
    }
    if (copter && !held && !dying.isDying && !dying.isDead)
        if (auto* s = sound()) s->bgTargetVolume = 0.25f;
}

void player::stepRolling() {
    if (status != playerStatus::copter) {
        // In the air the spin fades by 5% per step; on the ground it follows the distance rolled
        // along the surface, negative for a roll to the right.
        if (!motion.onGround || cannonShootMode)
            motion.rotationVelocity *= 0.95f;
        else
            motion.rotationVelocity =
                -(motion.moved.x * motion.direction.x + motion.moved.y * motion.direction.y) * shape.rotationDenom;
        motion.rotation += motion.rotationVelocity;
        // At 0 the rider stays upright. The roll clip's frame event lifts the value just above 0,
        // and from then on the rider turns with the ball.
        if (motion.characterRotationPerc > 0) {
            motion.characterRotationPerc = std::min(1.0f, motion.characterRotationPerc + 0.02f);
            motion.characterRotation += motion.rotationVelocity;
        }
    } else if (!dying.isDying) {
        motion.rotation = 0;
        motion.characterRotation = 0;
    }
}

void player::setRiderBallAlpha(float a, bool withItem) {
    if (clips.character) clips.character->setAlpha(a);
    if (clips.ball) clips.ball->setAlpha(a);
    if (withItem && clips.item) clips.item->setAlpha(a);
}

void player::stepHurtFlashing() {
    hurt.hurtTime += motion.delta;
    if (hurt.hurtTime > 1) {
        hurt.hurtTime = -1;
        setRiderBallAlpha(1, true);
        return;
    }
    // A cycle of five steps: visible on counts 1 and 2, hidden on 3 and 4, visible again on 5 as
    // the counter returns to 0.
    hurt.hurtTransparencyCounter += 1;
    float a = 1;
    if (hurt.hurtTransparencyCounter >= 5)
        hurt.hurtTransparencyCounter = 0;
    else
        a = hurt.hurtTransparencyCounter < 3 ? 1.0f : 0.0f;
    setRiderBallAlpha(a, false);
    // Halfway through, the hit clip gives way to the normal one. The rider restarts upright and
    // waits for the roll clip's frame event before turning again.
    if (hurt.hurtTime > 0.5f && clips.character && clips.character->clipId == clips.clip_hits[size_t(type)]) {
        if (status == playerStatus::copter) {
            clips.character->Play(clips.clip_copters[size_t(type)]);
        } else {
            clips.character->Play(clips.clip_rolls[size_t(type)]);
            motion.characterRotation = 0;
            motion.characterRotationPerc = 0;
        }
    }
}

void player::stepSickFlashing() {
    if (health != 1) return;
    hurt.sickTime += motion.delta;
    // Swings between solid and invisible about seven times a second, starting solid because
    // getHurt sets sickTime to 0.
    float a = (std::cos(45 * hurt.sickTime) + 1) * 0.5f;
    setRiderBallAlpha(a, true);
}

void player::placeClipPlayers() {
    transform().setPosition({motion.pos.x, motion.pos.y, 0});
    if (clips.ball) {
        clips.ball->transform().setPosition({motion.pos.x, motion.pos.y, 0});
        clips.ball->transform().setLocalRotationZ(motion.rotation);
    }
    if (clips.character) {
        auto& t = clips.character->transform();
        // After the last heart the rider follows its own arc while the ball stays at motion.pos.
        bool flung = (dying.isDying || dying.isDead) && health < 1;
        Vec2 at = flung ? dying.dyingFlyPos : motion.pos;
        t.setPosition({at.x, at.y, 0});
        if (!(dying.isDying && health >= 1)) t.setLocalRotationZ(motion.characterRotation);
        // The metal rider turns exactly with the ball, replacing the rotation set just above.
        if (powerUp.metalPower) t.setLocalRotationZ(motion.rotation);
    }
    if (clips.item) {
        float offset = 0;
        if (status == playerStatus::copter) {
            // playerC uses entry 2 whatever its ball; the other riders are looked up by ball type.
            size_t entry = type == playerType::playerC ? 2 : size_t(ballType);
            offset = shape.copterScale * shape.copterPositions[entry];
        }
        clips.item->transform().setPosition({motion.pos.x, motion.pos.y + offset, -0.01f});
    }
    if (clips.countdown) {
        float ys = clips.ball ? clips.ball->transform().localScale().y : 1.0f;
        // The height above the ball shrinks with the ball: at half scale 0.27 becomes 0.135.
        clips.countdown->transform().setPosition({motion.pos.x, motion.pos.y + 0.27f * ys, -0.03f});
    }
}

void player::stepEffects() {
    if (!clips.effects) return;
    auto& t = clips.effects->transform();
    // True for one step per jump, the one after take-off, so each effect starts once. A press let
    // go before that step shows none.
    if (jump.jumpTimeInt == 2 && status != playerStatus::copter && run.playTime > 0.0005f) {
        if (jump.jumpCount != 1) {
            effectsPlay(*this, clips.clip_effects_djump);
            // Tilts from -30 degrees at speed 2.3 to -45 at 2.36; 2.33 gives -37.5.
            t.setLocalRotationZ(-(30 + 15 * range(speedEvaluated, 2.3f, 2.36f)));
        } else if (motion.lastBlock) {
            t.setPosition({motion.pos.x, motion.lastBlock->topY, 0});
            t.setLocalRotationZ(0);
            // The effect sits on the block's top, so it is shown only while the ball is still
            // close above it, has not passed its right end, and the block does not fall.
            if (motion.pos.y - motion.lastBlock->topY < 0.33f && motion.lastBlock->rightX > motion.pos.x &&
                !motion.lastBlock->doesFall)
                effectsPlay(*this, clips.clip_effects_jump);
        }
    }
    if (clips.effects_constrainDJump) t.setPosition({motion.pos.x, motion.pos.y, 0});
    if (clips.effects_constrainTrail) {
        Vec2 d = motion.pos - motion.lastPos;
        // Moving straight up gives 35 degrees, moving straight right gives -55.
        t.setLocalRotationZ(35 - platform::unsignedAngleDeg({0, 1}, d));
        Vec2 behind = motion.pos - 0.15f * (radius * shape.defaultRadiusDenom) * platform::normalizedOrZero(d);
        t.setPosition({behind.x, behind.y, 0});
    }
    if (clips.trailTransparencyT >= 0) {
        clips.trailTransparencyT += motion.delta;
        clips.effects->setAlpha(clips.trailTransparencyCurve.evaluate(clips.trailTransparencyT));
        if (clips.trailTransparencyT > clips.trailTransparencyLastTime) {
            clips.trailTransparencyT = -1;
            // If another effect has taken over the player by now, it is left showing; otherwise
            // the trail is hidden and the alpha restored for the next effect.
            if (clips.effects->clipId == clips.clip_effects_trail) {
                clips.effects->setEnabled(false);
                showClip(clips.effects, false);
                clips.effects->setAlpha(1);
            }
        }
    }
}

void player::stepCopterClip(bool held) {
    if (status != playerStatus::copter || type == playerType::playerC || !clips.character) return;
    int c = clips.clip_copters[size_t(type)];
    bool showsC = clips.character->clipId == c;
    if (held) {
        // The clip is restarted only when the button state changes its play mode; without that
        // test it would begin again on each step.
        if (!showsC || clips.character->currentPlayMode == playMode::onceRev) clips.character->Play(c, playMode::once);
    } else {
        if (!showsC || clips.character->currentPlayMode == playMode::once) clips.character->Play(c, playMode::onceRev);
    }
}

void player::stepDistance() {
    if (!dying.isDying) {
        run.meterInfoNew = getDistance();
        // The display is touched only when the distance has changed.
        if (run.meterInfoNew != run.meterInfoOld) {
            if (hud && hud->meters) hud->meters->setPoints(run.meterInfoNew, true);
            run.meterInfoOld = run.meterInfoNew;
        }
    }
    if (platform::Build::isDev()) {
        if (speedSign) speedSign->showNow(int(std::floor(speedEvaluated * 100)));
        if (speedTargetSign) speedTargetSign->showNow(int(std::floor(speedTargetEvaluated * 100)));
    }
}

void player::stepFlicker() {
    if (ballType == game::ballType::ballX) {
        clips.invisibleBallT += 0.032f;
        if (clips.invisibleBallT > 2) clips.invisibleBallT -= 2;
        if (clips.ball) clips.ball->setAlpha(clips.invisibleBallCurve.evaluate(clips.invisibleBallT));
        if (hurt.hurtTime == -1 && clips.character) {
            // The rider of the invisible ball fades as a monster comes near: with a curve value of
            // 1, a monster 0.5 away gives alpha 0.25. The search starts at 10, so far monsters and
            // none at all give the same result.
            float m = nearestMonsterSqrDistance(10);
            float a = powerUp.metalPower
                          ? 1.0f
                          : platform::clamp01(clips.invisibleBallCharacterCurve.evaluate(clips.invisibleBallT) * m);
            clips.character->setAlpha(a);
        }
    }
    if (status == playerStatus::magnet) {
        powerUp.invisibleMagnetT += motion.delta;
        // The throb repeats every 0.5 of magnet time.
        float v = powerUp.invisibleMagnetCurve.evaluate(std::fmod(powerUp.invisibleMagnetT, 0.5f));
        if (clips.ball) {
            if (ballType == game::ballType::ballX) {
                clips.ball->setAlpha(0.1f * v);  // the invisible ball stays nearly invisible
            } else {
                // Any other ball stays solid: it throbs towards a cool tint and back,
                // keeping the alpha a hurt or last-heart flashing gave it.
                const platform::Color pulse = magnetPulse(v);
                clips.ball->tempColor = {pulse.r, pulse.g, pulse.b, clips.ball->tempColor.a};
                clips.ball->setColor(clips.ball->tempColor);
            }
        }
    }
}

}  // namespace game
