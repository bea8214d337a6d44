#include "player/player.hpp"

#include <cmath>
#include <string>

#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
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

player::~player() {
    if (_instance == this) stopTracePlayer();
    platform::forgetLiveInstance(_instance, this);
}

player* player::getInstance() { return platform::findLiveInstance(_instance, "player"); }

void player::fillBallTables() {
    typeRadien.fill(0.15f);
    copterPositions.fill(0);
    jumpMultiplier.fill(1);
    for (auto b : {game::ballType::ballH, game::ballType::ballJ}) {
        typeRadien[size_t(b)] = 0.17f;
        jumpMultiplier[size_t(b)] = 1.2f;
    }
    copterPositions[size_t(game::ballType::ballH)] = 0.023f;
    copterPositions[size_t(game::ballType::ballJ)] = 0.03f;
}

void player::buildCurves() {
    invisibleBallCurve = platform::AnimationCurve{{0, 0.1f}, {1, 0.5f}, {2, 0.1f}};
    invisibleBallCharacterCurve = platform::AnimationCurve{{0, 0.5f}, {1, 0.8f}, {2, 0.5f}};
    invisibleMagnetCurve = platform::AnimationCurve{{0, 1}, {0.25f, 0.2f}, {0.5f, 1}};

    // The two speed curves bend at 3.5: the middle key takes the slopes of its
    // two segments, so the mapping is a smooth ramp with a gentle knee.
    auto speedMapping = [](float startValue, float inTangent) {
        platform::AnimationCurve c{{0.6f, startValue}, {3.5f, 4}, {50, 9}};
        c.moveKey(1, platform::CurveKey(3.5f, 4, inTangent, 0.10752688f));
        c.smoothTangents(0, 0);
        c.smoothTangents(c.length() - 1, 1);
        return c;
    };
    speedCurve = speedMapping(2.3f, 0.5862069f);
    speedCurveBlue = speedMapping(3.5f, 0.17241378f);

    trailTransparencyCurve = platform::AnimationCurve{{0, 0}, {0.1f, 1}, {0.5f, 1}, {1.3f, 0}};
    trailTransparencyLastTime = trailTransparencyCurve.lastTime();
    gettingSmallCurve = platform::AnimationCurve{{0, 0}, {0.04f, 0.5f}, {0.06f, 0.5f}, {0.1f, 1}};
    gettingSmallCurveEnd = 0.1f;
    gettingSmallCurve.smoothTangents(0, 0);
}

void player::lookUpClips() {
    if (countdown)
        for (int i = 0; i < 4; ++i) digitIds[size_t(i)] = countdown->GetClipIdByName(std::to_string(i));
    if (ball) {
        int magnetA = ball->GetClipIdByName("ballA_magnet");
        for (int b = 0; b < ballTypeCount; ++b) {
            std::string name(ballTypeNames[size_t(b)]);
            clip_ball_cycles[size_t(b)] = ball->GetClipIdByName(name);
            bool ownMagnet = b == int(game::ballType::ballH) || b == int(game::ballType::ballJ);
            clip_ball_magnets[size_t(b)] = ownMagnet ? ball->GetClipIdByName(name + "_magnet") : magnetA;
        }
    }
    if (character) {
        for (int t = 0; t < playerTypeCount; ++t) {
            std::string name(playerTypeNames[size_t(t)]);
            clip_rolls[size_t(t)] = character->GetClipIdByName(name + "_cycle");
            clip_hits[size_t(t)] = character->GetClipIdByName(name + "_hit");
            clip_copters[size_t(t)] = character->GetClipIdByName(name + "_copter");
            clip_blinks[size_t(t)] = character->GetClipIdByName(name + "_blink");
        }
        clip_playerC_magnet = character->GetClipIdByName("playerC_cycle_magnet");
        clip_playerC_kill = character->GetClipIdByName("playerC_kill");
        clip_playerC_kill_magnet = character->GetClipIdByName("playerC_kill_magnet");
        clip_playerC_item = character->GetClipIdByName("playerC_item");
    }
    if (effects) {
        clip_effects_land = effects->GetClipIdByName("effects_land");
        clip_effects_jump = effects->GetClipIdByName("effects_jump");
        clip_effects_djump = effects->GetClipIdByName("effects_djump");
        clip_effects_trail = effects->GetClipIdByName("effects_trail");
    }
    if (item) {
        clip_magnet_effect = item->GetClipIdByName("effects_magnet");
        clip_copter_effect = item->GetClipIdByName("effects_copter");
    }
}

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
    character = clipOf("character");
    ball = clipOf("ball");
    effects = clipOf("effects");
    countdown = clipOf("countdown");
    item = clipOf("item");
    connectClipCallbacks(*this);
    // Effects and digits show only while one of their clips plays.
    showClip(effects, false);
    showClip(countdown, false);
    if (effects) effects->setEnabled(true);
    if (item) item->setEnabled(true);

    acc = gravity;
    fillBallTables();
    maxBounceCount = 4;
    bounceFactor = 1;
    lookUpClips();
    setRadius(1, true);
    smallTimer = -1;
    buildCurves();
    tracePlayer(*this);
    StartLevel();
}

void player::StartLevel() {
    ++runStarts;
    playTime = 0;
    if (sceneController) sceneController->createCollections();
    showClip(ball, true);
    showClip(character, true);
    showClip(item, true);
    cannonShootMode = false;
    hurtTime = -1;
    statusTime = -1;
    currentCountDownNumber = -1;
    cannonShootRemainder = 0;
    if (start_pos.y == 0) {
        platform::Vec3 p = transform().position();
        start_pos = {p.x, p.y};
    }
    health = 3;
    pos = start_pos;
    vel = {0, 0};
    acc = {0, -10};
    direction = {1, 0};
    isDying = false;
    isDead = false;
    cannonTimer = -1;
    speed = 0.6f;
    speedTarget = 0.6f;
    if (character) character->Play(clip_rolls[size_t(type)]);
    bounceCounter = -1;
    characterRotation = 0;
    characterRotationPerc = 0;
    rotation = 0;
    hurtTime = -1;
    for (movie* m : {character, ball, item})
        if (m) m->setAlpha(1);
    dyingTimer = -1;
    smallTimer = -1;
    gettingSmallT = -1;
    gettingBigT = -1;
    setRadius(1, true);
    trailTransparencyT = -1;
    speedEvaluated = 0;
    if (cameraFollow) cameraFollow->startLevel();
    if (front) front->startLevel();
    if (auto* s = soundController::getInstance()) s->turnOffBG();
    speedTargetEvaluated = 0;
    timeToCannonScream = -1;
    runCoins = 0;
    if (hud && hud->coinPoints) hud->coinPoints->setPoints(0, true);
    if (topClouds) topClouds->setState(false);
    resetStatus(true);
    if (sceneController) {
        sceneController->startLevel();
        sceneController->UpdatePublic();
    }
    setTopCloudsFalseWhenOnGround = false;
    lockCamera = false;
    jumpTimeInt = 0;
    speedTarget = speed;
    platform::Log::debug("level start done");
    deltaSum = 0;
    deltaCount = 0;
    characterRotation = 0;
    characterRotationPerc = 0;
    if (hud) hud->updateHearts(3);
}

void player::resetStatus(bool startWalking) {
    statusTime = -1;
    if (status == playerStatus::magnet && ball) ball->setAlpha(1);
    if (status == playerStatus::copter) setTopCloudsFalseWhenOnGround = true;
    if (startWalking && type != playerType::playerC) {
        if (character) character->Play(clip_rolls[size_t(type)]);
        characterRotation = 0;
        characterRotationPerc = 0;
    } else {
        if (character) character->PlayFromEnd(clip_rolls[size_t(type)]);
        characterRotationPerc = 1;
    }
    status = playerStatus::normal;
    showClip(item, false);
    if (type != playerType::playerC && ball) ball->Play(clip_ball_cycles[size_t(ballType)]);
    metalPower = type == playerType::playerC;
    showClip(ball, !metalPower);
    setCountDownState(false);
    setRadius();
    if (auto* s = soundController::getInstance()) s->stop_bg();
}

void player::setRadius(float inRadius, bool updateTransforms) {
    copterScale = inRadius;
    bool metalBase = status == playerStatus::metal || type == playerType::playerC;
    float base = metalBase ? typeRadien[0] : typeRadien[size_t(ballType)];
    radius = base * inRadius;
    radiusSqr = radius * radius;
    boundRadiusOrigin = (gettingSmallT > 0 || smallTimer > 0) ? 0.0f : 1.5f * radius;
    rotationDenom = (1 / (radius * 6.283f)) * 360;
    if (updateTransforms)
        for (movie* m : {ball, character, item, effects, countdown})
            if (m) m->transform().setLocalScale({inRadius, inRadius, 1});
}

void player::setRadius() { setRadius(ball ? ball->transform().localScale().x : 1.0f, true); }

void player::setCountDownState(bool offOn) {
    showClip(countdown, offOn);
    if (offOn) {
        if (countdown) countdown->setAlpha(1);
    } else {
        currentCountDownNumber = -1;
    }
}

void player::comeBackFromMenus() {
    if (gameOverUp) gameOverUp = false;
    type = wallet::chosenPlayer();
    if (status != playerStatus::metal && character) character->Play(clip_rolls[size_t(type)]);
    metalPower = type == playerType::playerC;
    ballType = wallet::chosenBall();
    if (status != playerStatus::metal && ball) ball->Play(clip_ball_cycles[size_t(ballType)]);
    if (status == playerStatus::metal) metalPower = true;
    showClip(ball, type != playerType::playerC);
    setRadius(1, true);
    StartLevel();
    if (auto* s = soundController::getInstance()) s->setMonsterDVolume(0);
    if (hud) hud->setHeartsVisible(type != playerType::playerC);
    if (front) front->loadShadow2();
    turnOffShadow = true;
}

void player::pause() {
    for (movie* m : {character, ball, item, effects})
        if (m) m->Pause();
    if (front) front->setEnabled(false);
}

void player::unPause() {
    for (movie* m : {character, ball, item, effects})
        if (m) m->Resume();
    if (front) front->setEnabled(true);
}

int player::getDistance() const { return int(std::floor((pos.x - start_pos.x) * 10)); }

float player::xFromScore(float score) const { return score * 0.1f + start_pos.x; }

float player::jumpVelocity() const {
    if (type == playerType::playerC) return 3.5f * jumpMultiplier[0];
    float v = 3.5f * jumpMultiplier[size_t(ballType)];
    return type == playerType::playerD ? v * 0.9f : v;
}

}  // namespace game
