// What the ball picks up: the three timed statuses (magnet, copter, metal),
// the heart and the coins. Each status lasts statusMaxTime of living play; the
// frame step counts it down and ends it through resetStatus.
#include <algorithm>

#include "course/collectionType.hpp"
#include "course/sceneController.hpp"
#include "objects/coinValues.hpp"
#include "player/player.hpp"
#include "player/playerClips.hpp"
#include "sound/soundController.hpp"
#include "sprites/clouds.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace game {

namespace {

/// The status's special piece comes next: what is pending ahead is dropped and
/// the course lays that status's piece once. In a cannon flight what is pending
/// holds the landing piece the shot laid: it stays, and the status's piece
/// follows it.
void handStatusToCourse(course::sceneController* course, playerStatus status, bool inFlight) {
    if (!course) return;
    if (!inFlight) course->removeNextPlaceHolders();
    switch (status) {
        case playerStatus::magnet:
            course->alreadyAddedMagnetPiece = false;
            break;
        case playerStatus::copter:
            course->alreadyAddedCopterPiece = false;
            break;
        case playerStatus::metal:
            course->alreadyAddedMetalPiece = false;
            break;
        case playerStatus::normal:
            break;
    }
}

}  // namespace

void player::addRunCoins(int amount) {
    run.runCoins += amount;
    if (hud && hud->coinPoints) hud->coinPoints->addPoints(amount);
}

void player::collectItem(course::collectType inCollectType) {
    auto* s = soundController::getInstance();
    // An item still in flight when the run ends counts only as coins: no
    // heart back, no status, no course change for a ball that is dying.
    const bool coins = inCollectType == collectType::coin || inCollectType == collectType::bigCoin ||
                       inCollectType == collectType::giantCoin;
    if ((dying.isDying || dying.isDead) && !coins) return;
    switch (inCollectType) {
        case collectType::magnet:
            resetStatus(false);
            status = playerStatus::magnet;
            setRadius();
            if (clips.item) {
                clips.item->Play(clips.clip_magnet_effect);
                showClip(clips.item, true);
                clips.item->setAlpha(1);
            }
            if (type == playerType::playerC) {
                if (clips.character) clips.character->Play(clips.clip_playerC_magnet);
            } else if (clips.ball) {
                clips.ball->Play(clips.clip_ball_magnets[size_t(ballType)]);
            }
            setCountDownState(false);
            powerUp.statusTime = statusMaxTime;
            if (s) {
                s->play_bgMagnet();
                s->collectItem.play(int(type), false);
            }
            handStatusToCourse(sceneController, status, cannonShootMode);
            break;

        case collectType::copter:
            resetStatus(false);
            status = playerStatus::copter;
            if (type != playerType::playerC) motion.rotation = 0;
            if (clips.item) clips.item->Play(clips.clip_copter_effect);
            motion.characterRotation = 0;
            motion.characterRotationPerc = 0;
            motion.vel.y = std::min(0.0f, motion.vel.y);  // a rise is cancelled
            if (clips.item) {
                showClip(clips.item, true);
                clips.item->setAlpha(1);
            }
            setCountDownState(false);
            powerUp.statusTime = statusMaxTime;
            if (topClouds) topClouds->setState(true);
            clips.effects_constrainDJump = false;
            clips.effects_constrainTrail = false;
            if (s) {
                s->play_bgCopter();
                s->collectItem.play(int(type), false);
            }
            handStatusToCourse(sceneController, status, cannonShootMode);
            break;

        case collectType::metal:
            // The metal rider is metal already.
            if (type == playerType::playerC) break;
            resetStatus(false);
            status = playerStatus::metal;
            setRadius();
            powerUp.metalPower = true;
            showClip(clips.item, false);
            showClip(clips.ball, false);
            if (clips.character) clips.character->Play(clips.clip_playerC_item);
            setCountDownState(false);
            powerUp.statusTime = statusMaxTime;
            if (s) s->collectMetal.play();
            handStatusToCourse(sceneController, status, cannonShootMode);
            break;

        case collectType::heart:
            if (s) s->heart.play();
            if (sceneController) sceneController->collection(course::awards).addObject(heartAward, motion.pos);
            if (health < 3) health += 1;
            if (health >= 2) setRiderBallAlpha(1, false);  // the one-heart flashing stops
            if (hud) hud->updateHearts(health);
            break;

        case collectType::bigCoin:
        case collectType::coin:
        case collectType::giantCoin:
            addRunCoins(coinValue(inCollectType));
            if (s) s->play_collect_coin(coinSoundIndex(inCollectType));
            break;
    }
}

}  // namespace game
