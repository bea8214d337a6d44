// The player's encounters with the pooled course objects, each a step of its
// frame step: spikes, then monsters; the air blocks told whether the ball is
// above them; the items, then the coin collections, evaluated against the ball,
// each handing what reaches it to collectItem.
#include <algorithm>
#include <cmath>

#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/airBlock.hpp"
#include "objects/coinCol.hpp"
#include "objects/item.hpp"
#include "objects/monster.hpp"
#include "objects/spikes.hpp"
#include "player/player.hpp"
#include "player/playerMonsters.hpp"

namespace game {
namespace {

// Collect radius while the player has the magnet.
constexpr float kMagnetCollectRadius = 1.5f;

}  // namespace

void player::stepSpikes() {
    // A dying ball falls through, as it does through monsters.
    if (dying.isDying || dying.isDead || powerUp.metalPower || hurt.hurtTime >= 0 || !sceneController) return;
    course::objectCollection& pool = sceneController->collection(course::spikess);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        auto* strip = pool.currentAs<spikes>(i);
        if (!strip || !strip->checkPlayerCollisionsHurt(motion.sqrDistance)) continue;
        getHurt(true);
        jump.stopGoingWhenNotJumping = false;
        motion.vel.y = motion.newBlock->evilVector.y * 2.5f;
        motion.pos += motion.groundVector * (radius - std::sqrt(motion.sqrDistance));
        jump.jumpCount = 1;
    }
}

void player::stepMonsters() {
    if (!sceneController || dying.isDying || dying.isDead) return;
    if (!(hurt.hurtTime < 0 || hurt.hurtTime > 0.5f)) return;
    course::objectCollection& pool = sceneController->collection(course::monsters);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        auto* m = pool.currentAs<monster>(i);
        if (m && checkMonsterCollision(*this, *m)) break;
    }
}

void player::stepAirBlocks() {
    if (!sceneController) return;
    course::objectCollection& pool = sceneController->collection(course::airBlocks);
    for (int i = 0; i < pool.currentObjectsLength; ++i)
        if (auto* b = pool.currentAs<airBlock>(i)) b->updatePlayerIsAbove();
}

void player::evaluateCoinCols(float collectRadius, bool magnet, bool dead) {
    coinCol::increment();
    if (!sceneController) return;
    course::objectCollection& pool = sceneController->collection(course::coinCols);
    for (int i = 0; i < pool.currentObjectsLength; ++i)
        if (auto* c = pool.currentAs<coinCol>(i)) c->Evaluate(motion.pos, radius, collectRadius, magnet, dead, this);
}

void player::evaluateItems(bool magnet, bool dead) {
    if (!sceneController) return;
    course::objectCollection& pool = sceneController->collection(course::items);
    for (int i = 0; i < pool.currentObjectsLength;) {
        auto* it = pool.currentAs<game::item>(i);
        const collectStatus s =
            it ? it->Evaluate(motion.pos, shape.boundRadiusOrigin, magnet, dead, this) : collectStatus::there;
        if (s == collectStatus::gone && !dead)
            pool.removeObject(i);  // the next item moves into place i
        else
            ++i;
    }
}

void player::stepItems() {
    const bool magnet = status == course::playerStatus::magnet;
    evaluateItems(magnet, false);
    evaluateCoinCols(magnet ? kMagnetCollectRadius : shape.boundRadiusOrigin, magnet, false);
}

void player::stepItemsWhenDead() {
    evaluateCoinCols(shape.boundRadiusOrigin, false, true);
    evaluateItems(false, true);
}

float player::nearestMonsterSqrDistance(float start) const {
    float best = start;
    if (!sceneController) return best;
    course::objectCollection& pool = sceneController->collection(course::monsters);
    for (int i = 0; i < pool.currentObjectsLength; ++i) {
        const course::bObject* m = pool.getCurrentObject(i);
        const platform::Vec2 d = m->pos - motion.pos;
        best = std::min(best, glm::dot(d, d));
    }
    return best;
}

void player::removePendingMonsters() {
    // Metal status ended: monsters not yet in view are not laid after all.
    if (sceneController) sceneController->placeHolderCollection.removeObjectsOfType(course::monsters);
}

}  // namespace game
