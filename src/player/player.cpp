/*
 * Sets up the ball and its rider once per scene, then returns their shared record to a run's
 * starting state. Set-up in start() finds the scene's helpers and clip players, fills the ball
 * tables, clip ids and curves, and ends in StartLevel; comeBackFromMenus takes the chosen rider
 * and ball and enters StartLevel again. Both paths go through resetStatus and setRadius, which
 * derive looks and contact sizes from status, rider, ball and clip scale. Order matters
 * throughout: tables come before radii, clip ids before the first Play, and the player's state
 * before the course starts. Helpers and clip players may be absent, so their pointers are tested
 * before they are called.
 */
#include "player/player.hpp"

#include <cmath>
#include <string>

#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"
#include "player/cameraFollow.hpp"
#include "player/jumpInput.hpp"
#include "player/playerClips.hpp"
#include "player/playerTrace.hpp"
#include "player/wallet.hpp"
#include "sound/soundController.hpp"
#include "sprites/clouds.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace game {

player::player() = default;

// The trace stops only when the live player goes, so destroying another instance leaves it
// running. The test comes before the next line can let go of _instance.
player::~player() {
    if (_instance == this) stopTracePlayer();
    platform::forgetLiveInstance(_instance, this);
}

player* player::getInstance() { return platform::findLiveInstance(_instance, "player"); }

// Must run before the first setRadius: the table starts at zero, and a zero radius would be
// divided by there. Balls H and J are the larger ones, 0.17 instead of 0.15, and jump 1.2 times as
// fast.
void player::fillBallTables() {
    shape.typeRadien.fill(0.15f);
    shape.copterPositions.fill(0);
    shape.jumpMultiplier.fill(1);
    for (auto b : {game::ballType::ballH, game::ballType::ballJ}) {
        shape.typeRadien[size_t(b)] = 0.17f;
        shape.jumpMultiplier[size_t(b)] = 1.2f;
    }
    shape.copterPositions[size_t(game::ballType::ballH)] = 0.023f;
    shape.copterPositions[size_t(game::ballType::ballJ)] = 0.03f;
}

void player::buildCurves() {
    // First and last values are equal, so a phase that wraps from 2 to 0 flickers without a jump.
    clips.invisibleBallCurve = platform::AnimationCurve{{0, 0.1f}, {1, 0.5f}, {2, 0.1f}};
    clips.invisibleBallCharacterCurve = platform::AnimationCurve{{0, 0.5f}, {1, 0.8f}, {2, 0.5f}};
    powerUp.invisibleMagnetCurve = platform::AnimationCurve{{0, 1}, {0.25f, 0.2f}, {0.5f, 1}};

    // The two speed curves bend at 3.5: the middle key takes the slopes of its
    // two segments, so the mapping is a smooth ramp with a gentle knee.
    auto speedMapping = [](float startValue, float inTangent) {
        platform::AnimationCurve c{{0.6f, startValue}, {3.5f, 4}, {50, 9}};
        // The tangents are the segment slopes: (4 - 2.3) / (3.5 - 0.6) = 0.586 for the normal
        // curve, (4 - 3.5) / 2.9 = 0.172 for the blue one, and (9 - 4) / (50 - 3.5) = 0.1075 after
        // the bend for both. Changing a key value means working its slope out again.
        c.moveKey(1, platform::CurveKey(3.5f, 4, inTangent, 0.10752688f));
        c.smoothTangents(0, 0);
        c.smoothTangents(c.length() - 1, 1);
        return c;
    };
    motion.speedCurve = speedMapping(2.3f, 0.5862069f);
    motion.speedCurveBlue = speedMapping(3.5f, 0.17241378f);

    clips.trailTransparencyCurve = platform::AnimationCurve{{0, 0}, {0.1f, 1}, {0.5f, 1}, {1.3f, 0}};
    clips.trailTransparencyLastTime = clips.trailTransparencyCurve.lastTime();
    powerUp.gettingSmallCurve = platform::AnimationCurve{{0, 0}, {0.04f, 0.5f}, {0.06f, 0.5f}, {0.1f, 1}};
    // Has to equal the time of the curve's last key above; unlike the trail's end time it is not
    // read from the curve.
    powerUp.gettingSmallCurveEnd = 0.1f;
    powerUp.gettingSmallCurve.smoothTangents(0, 0);
}

// Needs the clip players found by start() and must precede StartLevel, which plays clips by these
// ids. A missing clip player leaves its ids as they were.
void player::lookUpClips() {
    if (clips.countdown)
        for (int i = 0; i < 4; ++i) digitIds[size_t(i)] = clips.countdown->GetClipIdByName(std::to_string(i));
    if (clips.ball) {
        int magnetA = clips.ball->GetClipIdByName("ballA_magnet");
        for (int b = 0; b < ballTypeCount; ++b) {
            std::string name(ballTypeNames[size_t(b)]);
            clip_ball_cycles[size_t(b)] = clips.ball->GetClipIdByName(name);
            // Only balls H and J have a magnet clip of their own; the other balls share the one of
            // ballA.
            bool ownMagnet = b == int(game::ballType::ballH) || b == int(game::ballType::ballJ);
            clips.clip_ball_magnets[size_t(b)] = ownMagnet ? clips.ball->GetClipIdByName(name + "_magnet") : magnetA;
        }
    }
    if (clips.character) {
        for (int t = 0; t < playerTypeCount; ++t) {
            std::string name(playerTypeNames[size_t(t)]);
            clips.clip_rolls[size_t(t)] = clips.character->GetClipIdByName(name + "_cycle");
            clips.clip_hits[size_t(t)] = clips.character->GetClipIdByName(name + "_hit");
            clips.clip_copters[size_t(t)] = clips.character->GetClipIdByName(name + "_copter");
            clips.clip_blinks[size_t(t)] = clips.character->GetClipIdByName(name + "_blink");
        }
        clips.clip_playerC_magnet = clips.character->GetClipIdByName("playerC_cycle_magnet");
        clips.clip_playerC_kill = clips.character->GetClipIdByName("playerC_kill");
        clips.clip_playerC_kill_magnet = clips.character->GetClipIdByName("playerC_kill_magnet");
        clips.clip_playerC_item = clips.character->GetClipIdByName("playerC_item");
        clips.clip_playerC_item_kill = clips.character->GetClipIdByName("playerC_item_kill");
    }
    if (clips.effects) {
        clips.clip_effects_land = clips.effects->GetClipIdByName("effects_land");
        clips.clip_effects_jump = clips.effects->GetClipIdByName("effects_jump");
        clips.clip_effects_djump = clips.effects->GetClipIdByName("effects_djump");
        clips.clip_effects_trail = clips.effects->GetClipIdByName("effects_trail");
    }
    if (clips.item) {
        clips.clip_magnet_effect = clips.item->GetClipIdByName("effects_magnet");
        clips.clip_copter_effect = clips.item->GetClipIdByName("effects_copter");
    }
}

// Registers itself first, so getInstance already gives this player to whatever the set-up calls.
// StartLevel comes last because it uses the tables, clip ids and helpers gathered here.
void player::start() {
    _instance = this;
    sceneController = course::sceneController::getInstance();
    cameraFollow = game::cameraFollow::getInstance();
    input = scene().find<jumpInput>();
    hud = ui::findInstance();
    front = foreground::instanceIfAny();
    topClouds = clouds::topClouds();

    auto clipOf = [this](const char* child) -> movie* {
        platform::Transform* t = transform().find(child);
        return t ? t->gameObject().getComponent<movie>() : nullptr;
    };
    clips.character = clipOf("character");
    clips.ball = clipOf("ball");
    clips.effects = clipOf("effects");
    clips.countdown = clipOf("countdown");
    clips.item = clipOf("item");
    connectClipCallbacks(*this);
    // Effects and digits show only while one of their clips plays.
    showClip(clips.effects, false);
    showClip(clips.countdown, false);
    if (clips.effects) clips.effects->setEnabled(true);
    if (clips.item) clips.item->setEnabled(true);

    motion.acc = motion.gravity;
    fillBallTables();
    bounce.maxBounceCount = 4;
    bounce.bounceFactor = 1;
    lookUpClips();
    setRadius(1, true);
    powerUp.smallTimer = -1;
    buildCurves();
    tracePlayer(*this);
    StartLevel();
}

void player::StartLevel() {
    ++run.runStarts;
    run.playTime = 0;
    if (sceneController) sceneController->createCollections();
    showClip(clips.ball, true);
    showClip(clips.character, true);
    showClip(clips.item, true);
    cannonShootMode = false;
    hurt.hurtTime = -1;
    powerUp.statusTime = -1;
    powerUp.currentCountDownNumber = -1;
    cannonRide.cannonShootRemainder = 0;
    // A y of 0 counts as not yet taken. Once y is non-zero, later runs reuse the stored position
    // instead of wherever the object stands by then.
    if (start_pos.y == 0) {
        platform::Vec3 p = transform().position();
        start_pos = {p.x, p.y};
    }
    health = 3;
    motion.pos = start_pos;
    motion.vel = {0, 0};
    motion.acc = {0, -10};
    motion.direction = {1, 0};
    dying.isDying = false;
    dying.isDead = false;
    cannonRide.cannonTimer = -1;
    // 0.6 is the first key of both speed curves, so a run begins at their low end: 2.3 units per
    // second, or 3.5 for rider B.
    motion.speed = 0.6f;
    motion.speedTarget = 0.6f;
    if (clips.character) clips.character->Play(clips.clip_rolls[size_t(type)]);
    bounce.bounceCounter = -1;
    motion.characterRotation = 0;
    motion.characterRotationPerc = 0;
    motion.rotation = 0;
    hurt.hurtTime = -1;
    for (movie* m : {clips.character, clips.ball, clips.item})
        if (m) m->setAlpha(1);
    dying.dyingTimer = -1;
    powerUp.smallTimer = -1;
    powerUp.gettingSmallT = -1;
    powerUp.gettingBigT = -1;
    // The small timers are cleared just above because setRadius reads them: a positive one would
    // leave boundRadiusOrigin at 0. The status may still be metal from the last run; resetStatus
    // below computes the radius again once it is normal.
    setRadius(1, true);
    clips.trailTransparencyT = -1;
    speedEvaluated = 0;
    if (cameraFollow) cameraFollow->startLevel();
    if (front) front->startLevel();
    if (auto* s = soundController::getInstance()) s->turnOffBG();
    speedTargetEvaluated = 0;
    cannonRide.timeToCannonScream = -1;
    run.runCoins = 0;
    if (hud && hud->coinPoints) hud->coinPoints->setPoints(0, true);
    if (topClouds) topClouds->setState(false);
    resetStatus(true);
    // The course starts only after position, status, radius and health are reset, so what it reads
    // of the player belongs to the new run.
    if (sceneController) {
        sceneController->startLevel();
        sceneController->UpdatePublic();
    }
    // Must follow resetStatus, which raises this flag when the last run ended in copter status;
    // otherwise the first landing would still act on the old flight.
    powerUp.setTopCloudsFalseWhenOnGround = false;
    bounce.lockCamera = false;
    jump.jumpTimeInt = 0;
    motion.speedTarget = motion.speed;
    platform::Log::debug("level start done");
    motion.deltaSum = 0;
    motion.deltaCount = 0;
    motion.characterRotation = 0;
    motion.characterRotationPerc = 0;
    if (hud) hud->updateHearts(3);
}

// Ends any power-up. The old status is needed first, to restore the ball's alpha after a magnet
// and to note that the clouds go after a copter, so it is set to normal only further down.
void player::resetStatus(bool startWalking) {
    powerUp.statusTime = -1;
    if (status == playerStatus::magnet && clips.ball) clips.ball->setAlpha(1);
    if (status == playerStatus::copter) powerUp.setTopCloudsFalseWhenOnGround = true;
    if (startWalking && type != playerType::playerC) {
        if (clips.character) clips.character->Play(clips.clip_rolls[size_t(type)]);
        motion.characterRotation = 0;
        motion.characterRotationPerc = 0;
    } else {
        // Also taken by rider C when startWalking is true. The rider takes up the roll clip from
        // its end and turns fully with the ball, with no walking start.
        if (clips.character) clips.character->PlayFromEnd(clips.clip_rolls[size_t(type)]);
        motion.characterRotationPerc = 1;
    }
    status = playerStatus::normal;
    showClip(clips.item, false);
    if (type != playerType::playerC && clips.ball) clips.ball->Play(clip_ball_cycles[size_t(ballType)]);
    powerUp.metalPower = type == playerType::playerC;
    showClip(clips.ball, !powerUp.metalPower);
    setCountDownState(false);
    // Comes after the status change: after metal, ball H goes back from the table's entry 0 to its
    // own 0.17.
    setRadius();
    if (auto* s = soundController::getInstance()) s->stop_bg();
}

// Derives every size from table radius times scale. With 0.15 at scale 1: radiusSqr 0.0225,
// boundRadiusOrigin 0.225 and about 382 degrees of roll per unit. Metal status and rider C use
// entry 0 whatever the ball, so call this again when status, rider, ball or a small timer changes.
// The scale must not be 0, since the radius is divided by.
void player::setRadius(float inRadius, bool updateTransforms) {
    shape.copterScale = inRadius;
    bool metalBase = status == playerStatus::metal || type == playerType::playerC;
    float base = metalBase ? shape.typeRadien[0] : shape.typeRadien[size_t(ballType)];
    radius = base * inRadius;
    shape.radiusSqr = radius * radius;
    shape.boundRadiusOrigin = (powerUp.gettingSmallT > 0 || powerUp.smallTimer > 0) ? 0.0f : 1.5f * radius;
    shape.rotationDenom = (1 / (radius * 6.283f)) * 360;
    if (updateTransforms)
        for (movie* m : {clips.ball, clips.character, clips.item, clips.effects, clips.countdown})
            if (m) m->transform().setLocalScale({inRadius, inRadius, 1});
}

// Keeps the ball clip's present scale, or 1 without that clip, and renews only what depends on
// status, rider and ball.
void player::setRadius() { setRadius(clips.ball ? clips.ball->transform().localScale().x : 1.0f, true); }

void player::setCountDownState(bool offOn) {
    showClip(clips.countdown, offOn);
    if (offOn) {
        if (clips.countdown) clips.countdown->setAlpha(1);
    } else {
        powerUp.currentCountDownNumber = -1;
    }
}

// Rider and ball are taken over before StartLevel, which picks the roll clip, ball clip and radius
// by them.
void player::comeBackFromMenus() {
    if (run.gameOverUp) run.gameOverUp = false;
    type = wallet::chosenPlayer();
    if (status != playerStatus::metal && clips.character) clips.character->Play(clips.clip_rolls[size_t(type)]);
    powerUp.metalPower = type == playerType::playerC;
    ballType = wallet::chosenBall();
    if (status != playerStatus::metal && clips.ball) clips.ball->Play(clip_ball_cycles[size_t(ballType)]);
    if (status == playerStatus::metal) powerUp.metalPower = true;
    showClip(clips.ball, type != playerType::playerC);
    setRadius(1, true);
    StartLevel();
    if (auto* s = soundController::getInstance()) s->setMonsterDVolume(0);
    if (hud) hud->setHeartsVisible(type != playerType::playerC);
    if (front) front->loadShadow2();
    clips.turnOffShadow = true;
}

void player::pause() {
    for (movie* m : {clips.character, clips.ball, clips.item, clips.effects})
        if (m) m->Pause();
    if (front) front->setEnabled(false);
}

// Resumes the same four clip players that pause() stops; keep the two lists equal.
void player::unPause() {
    for (movie* m : {clips.character, clips.ball, clips.item, clips.effects})
        if (m) m->Resume();
    if (front) front->setEnabled(true);
}

// Rounds down: 2.37 units past the start gives 23, and anything just behind the start gives -1.
int player::getDistance() const { return int(std::floor((motion.pos.x - start_pos.x) * 10)); }

// Inverse of getDistance up to its rounding: 23 gives 2.3 units past the start.
float player::xFromScore(float score) const { return score * 0.1f + start_pos.x; }

// Rider C ignores the chosen ball and uses entry 0. For the others balls H and J give 3.5 * 1.2 =
// 4.2 and the rest 3.5; rider D gets nine tenths of that, 3.78 or 3.15.
float player::jumpVelocity() const {
    if (type == playerType::playerC) return 3.5f * shape.jumpMultiplier[0];
    float v = 3.5f * shape.jumpMultiplier[size_t(ballType)];
    return type == playerType::playerD ? v * 0.9f : v;
}

namespace {
// The run's start position and the clip ids outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset =
    platform::restoreOnReset(player::start_pos, player::digitIds, player::clip_ball_cycles);
}  // namespace

}  // namespace game
