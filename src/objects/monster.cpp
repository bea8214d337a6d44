/*
 * Runs one enemy of six kinds from placement to removal. The first instance with a sprite fills
 * the per-kind tables that all instances share; enable then copies the values of its kind and
 * resets the state, and update acts on it as alive (isDying 0), knocked away (1) or exploding (2).
 * A throw is split up: update starts the shoot clip, eventDelegate releases the rock at one of its
 * frames, and stepRock flies it until it is out of play, then re-arms the thrower or marks it as
 * leaving.
 */
#include "objects/monster.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/airBlock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "player/playerMonsters.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

using course::monsterA;
using course::monsterB;
using course::monsterC;
using course::monsterD;
using course::monsterF;
using course::monsterG;

// Indexed by the kind's number, so the order must match the kind constants. createKindData adds a
// suffix to these names to find each clip.
constexpr const char* kKindNames[monster::kinds] = {"monsterA", "monsterB", "monsterC",
                                                    "monsterD", "monsterF", "monsterG"};
constexpr float kSin5 = 0.08715574f;
constexpr float kSin1 = 0.017452406f;
// A rock is hit on a small core of its picture.
constexpr float kRockRadiusFactor = 0.15f;
// A monsterA on a falling air block rides it down when its feet are this close to the top.
constexpr float kStandOnBlockTolerance = 0.1f;
constexpr size_t kClipNameCapacity = 32;

::soundController* sounds() { return ::soundController::getInstance(); }

// The curve starts again after its last key, so update can pass in a clock that just keeps
// growing.
platform::AnimationCurve repeating(std::initializer_list<platform::CurveKey> keys) {
    platform::AnimationCurve c(keys);
    c.setAfterLast(platform::AnimationCurve::AfterLast::Repeat);
    return c;
}

}  // namespace

monster::monster() = default;
monster::~monster() = default;

void monster::awake() {
    bObject::awake();
    sceneController = scene().find<course::sceneController>();
    sprite = gameObject().getComponent<movie>();
    if (sprite) {
        // Room for the longest clip name, so starting a clip never allocates.
        sprite->clipName.reserve(kClipNameCapacity);
        // The rock's release, the bite and the removal after an explosion all hang on these two
        // callbacks; without a sprite none of them happens.
        sprite->delegateOnFinish = Del::bind<&monster::completeAnim>(this);
        sprite->delegateOnFrame = DelInt::bind<&monster::eventDelegate>(this);
    }
    if (platform::Transform* r = transform().find("rock")) {
        rock = r->gameObject().getComponent<movie>();
        if (rock) rock->clipName.reserve(kClipNameCapacity);
        // The rock flies in course space, not with the monster.
        r->setParent(nullptr, true);
    }
    // Must come after the sprite and rock lookups, because the clip ids and sizes are read through
    // them.
    if (!kindDataReady) createKindData();
    setRockState(false);
    linkPlayer(player);
}

// Without a sprite kindDataReady stays false, so the next monster to awake tries again.
void monster::createKindData() {
    if (!sprite) return;
    kindDataReady = true;
    clip_explode = sprite->GetClipIdByName("effects_expl");
    for (int k = 0; k < kinds; ++k) {
        const std::string name = kKindNames[k];
        clip_cycles[size_t(k)] = sprite->GetClipIdByName(name);
        clip_blinks[size_t(k)] = sprite->GetClipIdByName(name + "_blink");
        clip_shoots[size_t(k)] = sprite->GetClipIdByName(name + "_shoot");
        clip_attacks[size_t(k)] = sprite->GetClipIdByName(name + "_attack");
        clip_endHurts[size_t(k)] = sprite->GetClipIdByName(name + "_endPoseHurt");
        clip_ends[size_t(k)] = sprite->GetClipIdByName(name + "_endPose");
        rockIds[size_t(k)] = rock ? rock->GetClipIdByName(name + "_rock") : -1;
        // Half the untrimmed canvas of the cycle clip: the kind's body size.
        const platform::Bounds b = sprite->getDef(clip_cycles[size_t(k)], 0).boundsOrig;
        halfSizes[size_t(k)] = {b.size.x * sprite->scale * 0.5f, b.size.y * sprite->scale * 0.5f};
        // The borders grow with the body: a half height of 0.5 gives 0.044 normally and 0.0087 for
        // the metal ball, about a fifth.
        hitBorders[size_t(k)] = halfSizes[size_t(k)].y * kSin5;
        hitBordersMetal[size_t(k)] = halfSizes[size_t(k)].y * kSin1;
        course::partSizes::monsterHalfWidth[k] = halfSizes[size_t(k)].x;
    }
    auto circles = [](std::initializer_list<collider> list) {
        monsterColliders set(int(list.size()));
        int i = 0;
        for (const collider& c : list) set.addCollider(i++, c);
        return set;
    };
    // Each circle is a centre relative to the monster's pos and a radius. The sets of monsterB and
    // monsterC use halfSizes, so the loop above must have run first.
    allMonstersColliders[monsterA] = circles({{{0, -0.2f}, 0.1f}, {{0, 0}, 0.1f}});
    allMonstersColliders[monsterB] = circles({{{0, 0}, 0.8f * halfSizes[monsterB].x}});
    allMonstersColliders[monsterC] = circles({{{0, 0}, 0.8f * halfSizes[monsterC].x}});
    allMonstersColliders[monsterD] = monsterColliders(0);  // the ball passes through the flyer
    allMonstersColliders[monsterF] = circles({{{0, -0.2f}, 0.12f}, {{0, 0}, 0.12f}});
    allMonstersColliders[monsterG] = circles({{{0, 0}, 0.433f}});
    // One swing per unit of the clock, from 0.2 down to -0.2 and back. The first and last values
    // are equal, so the repeat shows no jump.
    monsterCTranslation = repeating({{0, 0.2f}, {0.5f, -0.2f}, {1, 0.2f}});
    monsterBTranslation = monsterCTranslation;
    monsterDTranslation = monsterCTranslation;
    // Rests, makes one full turn between 0.15 and 0.85, and rests again. Ending on 360 looks the
    // same as starting on 0.
    monsterCRotation = repeating({{0, 0}, {0.15f, 0}, {0.85f, 360}, {1, 360}});
    // One record serves every award; addCoinAward supplies the place each time.
    coinAward = course::awardPart({0, 0}, 0);
}

// pos is the master copy and the transform follows it, so a change to pos needs this call, and
// updatePerformanceValues too if the edges are to match.
void monster::place() { transform().setPosition2D(pos.x, pos.y); }

void monster::updatePerformanceValues() {
    leftX = pos.x - halfSize.x;
    rightX = pos.x + halfSize.x;
    topY = pos.y + halfSize.y;
    botY = pos.y - halfSize.y;
}

void monster::enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) {
    carrier = nullptr;
    pos = inGlobalPos;
    // A part of another class leaves type as it was, so the monster keeps its previous kind.
    if (const auto* part = dynamic_cast<const course::monsterPart*>(&inPart)) type = part->type();
    if (type == monsterG) pos.y -= onePixel;  // sinks a pixel into the ground
    place();
    if (sprite) sprite->Play(clip_cycles[type]);
    halfSize = halfSizes[type];
    hitBorder = hitBorders[type];
    hitBorderMetal = hitBordersMetal[type];
    radius = halfSize.x;
    if (type == monsterA) pos.y += halfSize.y;  // the part's point is its foot line
    // The point that follows the ball, kept apart from pos, which has the bobbing added.
    if (type == monsterD) offset_pos = pos;
    // Taken after the corrections to pos; update swings monsterB, monsterC and monsterF around
    // this point.
    start_pos = pos;
    place();
    transform().setLocalRotationZ(0);
    isDying = 0;
    isShooting = false;
    shootT = -1;
    rockIsKilled = false;
    setRockState(false);
    isLeaving = false;
    leaveVel = 0;
    rotation = 0;
    updatePerformanceValues();
    time = 0;
    cycleCountDown = 3;
    if (type == monsterA || type == monsterD) {
        timeToShoot = 0.5f;
        shootCounter = 3;
        if (rock) {
            // The kind's rock clip has to be playing before the bounds are read, since the hit
            // radius comes from them: a picture 0.4 wide gives 0.06.
            rock->Play(rockIds[type], playMode::still);
            rockRadius = kRockRadiusFactor * rock->GetBounds().size.x;
            setRockState(false);
        }
    }
    if (type == monsterA && sceneController) {
        // Standing on a falling air block: ride it down.
        course::objectCollection& blocks = sceneController->collection(course::airBlocks);
        // Compares the block's top with botY, so updatePerformanceValues must have run for the new
        // position. A monster that already has a carrier takes no second one.
        auto adopt = [&](course::bObject* obj) {
            auto* b = dynamic_cast<airBlock*>(obj);
            if (b && !carrier && b->doesFall && b->leftX < pos.x && pos.x < b->rightX &&
                std::fabs(b->topY - botY) < kStandOnBlockTolerance)
                b->addChild(this);
        };
        // Both lists are searched because the block underneath may be hidden at this moment.
        for (int i = 0; i < blocks.currentObjectsLength; ++i) adopt(blocks.getCurrentObject(i));
        for (int i = 0; i < blocks.invisibleObjectsLength; ++i) adopt(blocks.getInvisibleObject(i));
    }
    // Undoes the muting that update applies while a monsterD leaves.
    if (type == monsterD)
        if (auto* s = sounds()) s->setMonsterDVolume(1);
    hurtPlayer = false;
}

void monster::show() {
    bObject::show();
    if (sprite) sprite->setEnabled(true);
    // Shown again after being hidden above or below the view: a rock still in
    // flight shows with it (hiding put it away).
    if (isShooting) setRockState(true);
    auto* s = sounds();
    if (!s) return;
    // monsterD and monsterG start nothing here: their sounds are played at the throw and at the
    // attack.
    switch (type) {
        case monsterA:
            s->monsterA.play(0);
            break;
        case monsterB:
            s->monsterB.play();
            break;
        case monsterC:
            s->monsterC.play();
            break;
        case monsterF:
            s->monsterF.play();
            break;
        default:
            break;
    }
}

void monster::disable() {
    // Hidden or released, a rider keeps its carrier: the pool disables every
    // object it has just placed, and a hidden rider still falls with its block.
    bObject::disable();
    if (sprite) sprite->setEnabled(false);
    // isShooting stays set, which is how show knows that a rock in flight has to reappear.
    setRockState(false);
}

void monster::pause() {
    bObject::pause();
    if (sprite) sprite->_isPaused = true;
}

void monster::unPause() {
    bObject::unPause();
    if (sprite) sprite->_isPaused = false;
}

// Shifts pos but not start_pos. That suits monsterA, the kind that rides a block, because update
// never recomputes its position from start_pos.
void monster::moveFromOutside(float yOffset) {
    pos.y += yOffset;
    place();
    updatePerformanceValues();
}

// A monsterD hovers ahead of the ball and may be outside the view, so it counts as out only once
// it is leaving. A knocked-away monster flies in an arc and is tested on all four sides.
bool monster::isOutOfCamera() const {
    if (!cameraFollow) return false;
    const auto& c = *cameraFollow;
    if (type == monsterD) return isLeaving && (leftX > c.rightX || rightX < c.leftX);
    if (isDying == 1) return leftX > c.rightX || rightX < c.leftX || botY > c.topY || topY < c.botY;
    return bObject::isOutOfCamera();
}

bool monster::isBelowOrAboveCamera() const { return type != monsterD && bObject::isBelowOrAboveCamera(); }

platform::Vec2 monster::checkCollision(platform::Vec2 playerLastPos, float playerRadius, platform::Vec2 direction,
                                       float magnitude) const {
    // The circles are shared by all monsters of the kind and hold no position of their own, so pos
    // is passed along.
    return allMonstersColliders[type].checkCollision(pos, playerLastPos, playerRadius, direction, magnitude);
}

// Neither explode nor dieFromMetalBall checks isDying before calling this, so they must be called
// once per monster or the coin counts again.
void monster::addCoinAward() {
    if (sceneController) sceneController->collection(course::awards).addObject(coinAward, pos);
    if (game::player* p = ball()) p->addRunCoins(1);
}

void monster::explode() {
    addCoinAward();
    // With 2, update no longer moves the monster; completeAnim removes it when the clip has
    // finished.
    isDying = 2;
    if (sprite) sprite->Play(clip_explode, playMode::once);
}

void monster::dieFromMetalBall(float inDieVel) {
    addCoinAward();
    isDying = 1;
    // update works out the whole arc from dieStart and dieT, so both are set anew here. dieAngle
    // is 45 degrees in radians.
    dieStart = pos;
    dieT = 0;
    dieAngle = 0.7853982f;
    dieRotVel = 10;
    dieRot = 0;
    dieVel = inDieVel;
}

// Starts a new path from where the rock is now: with the clock at 0, stepRock sends it up and to
// the right without a jump.
void monster::killRockFromMetalBall() {
    rockIsKilled = true;
    shootT = 0;
    shootStart = rockPos;
}

// A negative id stands for no clip and never counts as shown.
bool monster::showsClip(int clipId) const { return sprite && clipId >= 0 && sprite->clipId == clipId; }

// Ignored while the bite or one of its end poses shows, so repeated calls do not restart it.
// Whether the ball is caught is decided later, in eventDelegate.
void monster::monsterGAttack() {
    if (showsClip(clip_attacks[type]) || showsClip(clip_endHurts[type]) || showsClip(clip_ends[type])) return;
    if (sprite) sprite->Play(clip_attacks[type]);
    if (auto* s = sounds()) s->monsterG.play(0);
}

// The rock was detached from the monster in awake, so it has to be switched on and off separately.
void monster::setRockState(bool onOff) {
    if (!rock) return;
    rock->setEnabled(onOff);
    if (auto* r = rock->gameObject().renderer()) r->setVisible(onOff);
}

// Only starts the arm movement; the rock appears at frame 3 of the clip. The shot is counted here,
// so stepRock already finds the lowered number when the rock lands.
void monster::startShot() {
    if (sprite) sprite->Play(clip_shoots[type]);
    shootCounter -= 1;
}

void monster::update() {
    game::player* p = ball();
    if (isDying == 1) {
        dieT += kStep;
        // With dieVel 1 the monster peaks about 0.82 above dieStart at dieT 0.33, then falls ever
        // faster.
        pos.x = dieStart.x + 8 * dieVel * std::cos(dieAngle) * dieT;
        pos.y = dieStart.y + 7 * dieVel * std::sin(dieAngle) * dieT - 7.5f * dieT * dieT;
        updatePerformanceValues();
        // The spin starts at 9.9 per step, dies out after about 100 steps and would then turn the
        // other way.
        dieRotVel -= 0.1f;
        dieRot += dieRotVel;
        place();
        transform().setLocalRotationZ(dieRot);
    } else if (isDying == 0) {
        // Throwers hold still for the invisible ball unless it is metal.
        const bool seesBall = p && (p->ballType != ballType::ballX || p->powerUp.metalPower);
        switch (type) {
            case monsterA:
                // Neither the shoot clip nor a flying rock may be active, so there is one rock at
                // a time and the countdown stands still meanwhile.
                if (p && !p->dying.isDead && !p->dying.isDying && seesBall && !isShooting &&
                    !showsClip(clip_shoots[type])) {
                    timeToShoot -= kStep;
                    // While the ball is in the air timeToShoot stays below zero, so the throw
                    // comes at the first step that finds it on the ground.
                    if (timeToShoot < 0 && p->motion.onGround) startShot();
                }
                break;
            case monsterB:
                time += kStep;
                // Computed from start_pos each time instead of added to pos, so the swing cannot
                // drift.
                pos.y = start_pos.y + monsterBTranslation.evaluate(time);
                place();
                break;
            case monsterC:
                time += kStep;
                pos.y = start_pos.y + monsterCTranslation.evaluate(time);
                rotation = monsterCRotation.evaluate(time);
                transform().setLocalRotationZ(rotation);
                place();
                break;
            case monsterD:
                time += kStep;
                if (!isLeaving && !isShooting && !showsClip(clip_shoots[type]) && seesBall) {
                    timeToShoot -= kStep;
                    if (timeToShoot < 0) startShot();
                }
                if (p) {
                    if (!(isLeaving && !isShooting)) {
                        // Closes 5% of the gap to a point 2 ahead of the ball and 0.1 above it: a
                        // gap of 2 shrinks to 1.9 in one step.
                        offset_pos += (p->motion.pos + platform::Vec2(2, 0.1f) - offset_pos) * 0.05f;
                    } else {
                        // The lead over the ball grows by 0.001, then 0.002 and so on, which makes
                        // 0.055 after ten steps.
                        leaveVel += 0.001f;
                        offset_pos.x += leaveVel;
                    }
                    offset_pos.x += p->motion.pos.x - p->motion.lastPos.x;  // keeps pace with the ball
                }
                // The bobbing is added to pos alone; stored in offset_pos it would feed back into
                // the chase.
                pos = {offset_pos.x, offset_pos.y + monsterDTranslation.evaluate(time)};
                place();
                break;
            case monsterF:
                time += kStep;
                // A circle of radius 0.2 around start_pos, beginning at its top and taking about
                // 1.14 on the clock per turn.
                pos = start_pos + platform::Vec2(0.2f * std::sin(5.5f * time), 0.2f * std::cos(5.5f * time));
                place();
                break;
            default:
                break;
        }
        // monsterA and monsterG are not moved by the switch, so their edges from enable or
        // moveFromOutside still hold.
        if (type == monsterB || type == monsterC || type == monsterD || type == monsterF) updatePerformanceValues();
    }
    // Stands outside the isDying branches so that a rock already thrown flies on after its thrower
    // is hit.
    if (isShooting) stepRock();
    if (type == monsterD && isLeaving)
        if (auto* s = sounds()) s->setMonsterDVolume(0);
}

void monster::stepRock() {
    shootT += kStep;
    const float t = shootT;
    // Each path is a formula in the time since shootStart. The two arcs rise 0.05 by t = 0.1 and
    // then drop; the remaining case flies level to the left.
    if (rockIsKilled)
        rockPos = shootStart + platform::Vec2(3 * t, t - 5 * t * t);
    else if (type == monsterD)
        rockPos = shootStart + platform::Vec2(-3 * t, t - 5 * t * t);
    else
        rockPos = {shootStart.x - 4.5f * t, shootStart.y};
    if (rock) {
        rock->transform().setPosition2D(rockPos.x, rockPos.y);
        // The spin of 77 fades to 69.3, then 62.4, and adds up to less than two full turns; other
        // rocks keep spinning evenly.
        if (type == monsterD) rockRotVel *= 0.9f;
        rockRot += rockRotVel;
        rock->transform().setLocalRotationZ(rockRot);
    }
    // Level rocks end at the left edge of the view, arcing ones mostly by falling below height 0.
    // Without a camera only the height counts.
    if (rockPos.y < 0 || (cameraFollow && rockPos.x < cameraFollow->leftX)) {
        setRockState(false);
        isShooting = false;
        // Zero means the last counted shot is over. For monsterD isLeaving then blocks further
        // throws and starts the flight away.
        if (shootCounter <= 0) {
            isLeaving = true;
            leaveVel = 0;
        } else {
            timeToShoot = 0.5f;
        }
    }
}

void monster::eventDelegate(movie&, int frameInt, int clipId) {
    // The test for a negative id keeps a kind that has no shoot clip from matching.
    if (clipId == clip_shoots[type] && clipId >= 0) {
        // Frame 3 has released the rock by now; switching to the cycle clip here ends the throw
        // and lets update count down again once the rock is gone.
        if (frameInt == 4) {
            if (sprite) sprite->Play(clip_cycles[type]);
        } else if (frameInt == 3 && isDying == 0) {
            // (A monster knocked away or exploding mid-throw keeps its hand shut.)
            rockIsKilled = false;
            isShooting = true;
            shootT = 0;
            const platform::Vec3 at = transform().position();
            shootStart = {at.x - 0.1f, at.y + (type == monsterD ? 0.1f : 0.0f)};
            // killRockFromMetalBall and traceState read rockPos, so it must not keep the end of
            // the previous throw until stepRock first runs.
            rockPos = shootStart;
            rockRotVel = 77;
            rockRot = 0;
            if (rock) {
                rock->transform().setPosition2D(shootStart.x, shootStart.y);
                rock->transform().setLocalRotationZ(0);
            }
            setRockState(true);
            if (auto* s = sounds()) type == monsterA ? s->monsterA.play(1) : s->monsterD.play(0);
        }
        return;
    }
    // The bite is settled at this single frame. The ball must be within 0.4 sideways and above pos
    // by less than 80% of the half height: with a half height of 0.5, less than 0.4.
    if (clipId == clip_attacks[type] && clipId >= 0 && frameInt == 1) {
        game::player* p = ball();
        auto* s = sounds();
        // A ball that has already died (a wall, the last heart) is a miss.
        const bool inMouth = p && !p->dying.isDying && !p->dying.isDead && p->ballType != ballType::ballX &&
                             std::fabs(p->motion.pos.x - pos.x) < 0.4f && p->motion.pos.y > pos.y &&
                             p->motion.pos.y < pos.y + 0.8f * halfSize.y;
        if (inMouth) {
            // The result picks the end pose: true means the ball was eaten, false shows the hurt
            // pose with its own sound.
            if (monsterGEat(*p)) {
                if (sprite) sprite->Play(clip_ends[type]);
            } else {
                if (sprite) sprite->Play(clip_endHurts[type]);
                if (s) s->monsterG.play(2);
            }
        } else if (s) {
            s->monsterG.playLater(1, 0.25f);
        }
        // The view shakes whether the bite hits or misses.
        if (p && p->cameraFollow) p->cameraFollow->shake(0.2f);
    }
}

void monster::completeAnim(movie&, int clipId) {
    cycleCountDown -= 1;
    if (clipId == clip_explode && clipId >= 0) {
        // The monster is handed back to its collection here, so the method returns at once without
        // touching it further.
        if (sceneController) sceneController->collection(course::monsters).removeObject(this);
        return;
    }
    if (type == monsterB && isDying == 0 && sprite) {
        // enable sets the counter to 3, so the cycle clip plays four times before the first blink;
        // the 5 set below gives five cycles between later blinks.
        if (cycleCountDown >= 0) {
            sprite->Play(clip_cycles[type]);
        } else {
            sprite->Play(clip_blinks[type]);
            cycleCountDown = 5;
        }
    }
}

void monster::traceState(nlohmann::json& out) const {
    out["type"] = static_cast<int>(type);
    out["isDying"] = isDying;
    out["isShooting"] = isShooting;
    out["isLeaving"] = isLeaving;
    // Between throws rockPos is only a leftover, so it is written just while a rock flies.
    if (isShooting) out["rock"] = {rockPos.x, rockPos.y};
}

namespace {
// The kind data, filled by the first monster a scene creates outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(
    monster::clip_cycles, monster::clip_blinks, monster::clip_shoots, monster::clip_attacks, monster::clip_endHurts,
    monster::clip_ends, monster::clip_explode, monster::halfSizes, monster::rockIds, monster::allMonstersColliders,
    monster::monsterCRotation, monster::monsterCTranslation, monster::monsterBTranslation, monster::monsterDTranslation,
    monster::hitBorders, monster::hitBordersMetal, monster::coinAward, monster::kindDataReady);
}  // namespace

}  // namespace game
