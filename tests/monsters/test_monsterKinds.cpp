// Monster kinds in the running main scene: the kind data read from the clip
// library, where each kind stands for its part, how it moves, and the
// flyer's follow, throws and leave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MonsterRun.hpp"
#include "objects/airBlock.hpp"
#include "platform/Transform.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieClip.hpp"
#include "sprites/movieLibrary.hpp"

namespace {

using game::monster;
using monstertest::MonsterRun;
using monstertest::playsOf;

TEST_F(MonsterRun, KindDataComesFromTheClipCanvases) {
    start("monster_24_0.4_0 ");
    ASSERT_NE(waitForMonster(), nullptr);
    // Canvas sizes in pixels at 240 per unit, per kind.
    struct Kind {
        course::monsterType type;
        float w, h;
        int circles;
        bool throws;
    };
    const Kind kinds[] = {{course::monsterA, 96, 144, 2, true},   {course::monsterB, 104, 104, 1, false},
                          {course::monsterC, 104, 104, 1, false}, {course::monsterD, 124, 100, 0, true},
                          {course::monsterF, 96, 144, 2, false},  {course::monsterG, 224, 192, 1, false}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        const auto t = size_t(k.type);
        EXPECT_NEAR(monster::halfSizes[t].x, k.w / 480, 1e-4);
        EXPECT_NEAR(monster::halfSizes[t].y, k.h / 480, 1e-4);
        EXPECT_NEAR(monster::hitBorders[t], monster::halfSizes[t].y * 0.08715574f, 1e-6);
        EXPECT_NEAR(monster::hitBordersMetal[t], monster::halfSizes[t].y * 0.017452406f, 1e-6);
        EXPECT_NEAR(course::partSizes::monsterHalfWidth[k.type], monster::halfSizes[t].x, 1e-6);
        EXPECT_EQ(monster::allMonstersColliders[t].length, k.circles);
        EXPECT_GE(monster::clip_cycles[t], 0);
        EXPECT_EQ(monster::clip_shoots[t] >= 0, k.throws);
        EXPECT_EQ(monster::rockIds[t] >= 0, k.throws);
    }
    EXPECT_GE(monster::clip_explode, 0);
    EXPECT_GE(monster::clip_blinks[course::monsterB], 0);
    for (auto* c : {&monster::clip_attacks, &monster::clip_ends, &monster::clip_endHurts})
        EXPECT_GE((*c)[course::monsterG], 0);
    // Round kinds: one circle of 0.8 of the half width.
    EXPECT_NEAR(monster::allMonstersColliders[course::monsterB].colliders[0].radius,
                0.8f * monster::halfSizes[course::monsterB].x, 1e-6);
}

TEST_F(MonsterRun, EveryMonsterClipKeepsOneCanvasAndCarriesItsEvents) {
    start("monster_24_0.4_0 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    const game::movieLibrary& lib = *m->sprite->library;
    for (const game::movieClip& clip : lib.clips) {
        SCOPED_TRACE(clip.clipName);
        ASSERT_FALSE(clip.defs.empty());
        // The half sizes and the pivot are read from the untrimmed canvas of one picture.
        for (const auto& d : clip.defs) {
            EXPECT_FALSE(d.isPlaceholder);
            EXPECT_EQ(d.boundsOrig.size, clip.defs[0].boundsOrig.size);
            EXPECT_EQ(d.boundsOrig.center, clip.defs[0].boundsOrig.center);
        }
        // Each event sits on its own picture at most one step apart, so none is skipped.
        EXPECT_LE(clip.framesPerSeconds, 60);
    }
    auto eventsOf = [&](int clipId) {
        std::vector<int32_t> found;
        for (int32_t e : lib.clips[size_t(clipId)].eventInts)
            if (e > 0) found.push_back(e);
        return found;
    };
    // Throw (3) then back to the cycle (4); the bite (1).
    EXPECT_EQ(eventsOf(monster::clip_shoots[course::monsterA]), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(eventsOf(monster::clip_shoots[course::monsterD]), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(eventsOf(monster::clip_attacks[course::monsterG]), (std::vector<int32_t>{1}));
    // The big monster stands on its position: the bottom pivot.
    const platform::Bounds g = m->sprite->getDef(monster::clip_cycles[course::monsterG], 0).boundsOrig;
    EXPECT_NEAR(g.center.y, g.size.y / 2, 1e-4);
}

TEST_F(MonsterRun, EachKindStandsWhereItsPartSaysAndMovesItsWay) {
    struct Case {
        const char* what;
        const char* part;
        float partY;     ///< the part's y as read (written + 0.05)
        float raisedBy;  ///< in half heights (A stands on the point)
        float maxBob;    ///< farthest from start_pos over a second
        bool spins;
    };
    const Case cases[] = {
        {"A stands on its foot line and holds still", "monster_24_0.4_0 ", 0.45f, 1, 0, false},
        {"B hovers and bobs 0.2", "monster_24_1.15_1 ", 1.2f, 0, 0.2f, false},
        {"C bobs and spins", "monster_24_1.15_2 ", 1.2f, 0, 0.2f, true},
        {"F circles on a radius of 0.2", "monster_24_1.15_4 ", 1.2f, 0, 0.2f, false},
        {"G sits on the floor", "monster_24_0.4_5 ", 0.45f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.part);
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        const float onePixel = m->type == course::monsterG ? course::bObject::onePixel : 0;
        EXPECT_NEAR(m->start_pos.x, 24, 1e-3);
        EXPECT_NEAR(m->start_pos.y, c.partY + c.raisedBy * m->halfSize.y - onePixel, 1e-4);
        EXPECT_FLOAT_EQ(m->radius, m->halfSize.x);
        float farthest = 0, minAngle = 1e9f, maxAngle = -1e9f;
        for (int f = 0; f < 60; ++f) {
            frames(1);
            const platform::Vec2 d = m->pos - m->start_pos;
            farthest = std::max(farthest, std::sqrt(d.x * d.x + d.y * d.y));
            minAngle = std::min(minAngle, m->rotation);
            maxAngle = std::max(maxAngle, m->rotation);
            // The box follows the body.
            ASSERT_NEAR(m->topY - m->botY, 2 * m->halfSize.y, 1e-4);
            ASSERT_NEAR(m->leftX, m->pos.x - m->halfSize.x, 1e-4);
        }
        EXPECT_NEAR(farthest, c.maxBob, 0.02f);
        EXPECT_EQ(maxAngle - minAngle > 300, c.spins);
    }
}

TEST_F(MonsterRun, TheBlinkingMonsterBlinksAfterThreeCycles) {
    start("monster_24_1.15_1 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    int framesToBlink = -1;
    const platform::Vec2 rest = p->motion.pos;  // the ball waits before it
    for (int f = 0; f < 400 && framesToBlink < 0; ++f) {
        p->motion.pos = rest;
        p->motion.vel = {0, 0};
        frames(1);
        if (m->sprite->clipId == monster::clip_blinks[course::monsterB]) framesToBlink = f;
    }
    // Cycles of 16 pictures at 30 per second take 32 steps: the blink follows the fourth.
    ASSERT_GE(framesToBlink, 0);
    EXPECT_GT(framesToBlink, 3 * 32 - 4);
    EXPECT_LT(framesToBlink, 4 * 32 + 4);
    EXPECT_EQ(m->cycleCountDown, 5);
}

TEST_F(MonsterRun, TheFlyerKeepsAheadThrowsThreeRocksAndLeaves) {
    start("monster_6_1.15_3 ");
    auto* sound = ::soundController::getInstance();
    ASSERT_NE(sound, nullptr);
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->type, course::monsterD);
    EXPECT_EQ(sound->monsterDVolumeTarget, 1);
    int throws = 0;
    bool wasShooting = false;
    for (int f = 0; f < 1500 && !m->isLeaving; ++f) {
        p->hurt.hurtTime = 0.3f;  // the rocks' hits are not what this is about
        frames(1);
        throws += m->isShooting && !wasShooting;
        wasShooting = m->isShooting;
        // It settles 2 ahead of the ball and 0.1 above it, before bobbing.
        if (f == 150) {
            EXPECT_NEAR(m->offset_pos.x - p->motion.pos.x, 2, 0.15f);
        }
    }
    ASSERT_TRUE(m->isLeaving) << "after " << throws << " throws";
    EXPECT_EQ(throws, 3);
    EXPECT_EQ(m->shootCounter, 0);
    EXPECT_EQ(playsOf("monsterD", 0), 3);
    EXPECT_EQ(sound->monsterDVolumeTarget, 0);
    // It flies off ahead and is released once out of view.
    for (int f = 0; f < 1200 && monsters().currentObjectsLength > 0; ++f) frames(1);
    EXPECT_EQ(monsters().currentObjectsLength, 0);
}

TEST_F(MonsterRun, TheThrowerRollsRocksAgainAndAgainOnlyAtAVisibleBall) {
    struct Case {
        const char* what;
        game::ballType ball;
        bool metal;
        bool throws;
    };
    const Case cases[] = {
        {"a plain ball", game::ballType::ballA, false, true},
        {"the invisible ball is not seen", game::ballType::ballX, false, false},
        {"the invisible metal ball is", game::ballType::ballX, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("monster_24_0.4_0 ");
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        int throws = 0;
        bool wasShooting = false;
        // The ball stays where it rolls, on the ground and kept protected, so
        // the rocks that reach it do not matter here.
        const platform::Vec2 rest = p->motion.pos;
        for (int f = 0; f < 400; ++f) {
            p->ballType = c.ball;
            p->powerUp.metalPower = c.metal;
            p->motion.pos = rest;
            p->motion.vel = {0, 0};
            p->hurt.hurtTime = 0.3f;
            frames(1);
            throws += m->isShooting && !wasShooting;
            wasShooting = m->isShooting;
        }
        if (c.throws) {
            // A rock rolls 4.5 a second until it leaves the view, then 0.5 s to the next:
            // past the third it keeps throwing.
            EXPECT_GE(throws, 4);
            EXPECT_LT(m->shootCounter, 0);
        } else {
            EXPECT_EQ(throws, 0);
            EXPECT_EQ(playsOf("monsterA", 1), 0);
        }
    }
}

}  // namespace

namespace {

using game::monster;
using monstertest::MonsterRun;

TEST_F(MonsterRun, TheThrowerRidesDownWithTheFallingBlockItStandsOn) {
    start("airBlock_23_1.15_1_3.1 monster_24.5_1.15_0 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    auto& blocks = p->sceneController->collection(course::airBlocks);
    game::airBlock* b = nullptr;
    for (int i = 0; i < blocks.currentObjectsLength && !b; ++i)
        b = dynamic_cast<game::airBlock*>(blocks.getCurrentObject(i));
    for (int i = 0; i < blocks.invisibleObjectsLength && !b; ++i)
        b = dynamic_cast<game::airBlock*>(blocks.getInvisibleObject(i));
    ASSERT_NE(b, nullptr);
    // So early in a run marked blocks stay put: mark this one as falling and
    // place the monster on it again.
    EXPECT_EQ(b->currentChildrenCount, 0);
    b->doesFall = true;
    const course::monsterPart part({24.5f, 1.2f}, {course::monsterA});
    m->enable(part, {24.5f, 1.2f});
    ASSERT_TRUE(b->doesFall);
    EXPECT_NEAR(m->botY, b->topY, 1e-4) << "it stands on the block";
    ASSERT_EQ(b->currentChildrenCount, 1);
    // The block gives way (as when the ball lands on it): the monster keeps its feet on it.
    b->isFalling = true;
    const float startY = m->pos.y;
    for (int f = 0; f < 20; ++f) frames(1);
    EXPECT_LT(m->pos.y, startY - 0.05f);
    EXPECT_NEAR(m->botY, b->topY, 1e-4);
    EXPECT_NEAR(m->transform().position().y, m->pos.y, 1e-4);
    // Released and placed again on the ground, it no longer goes with the block.
    m->disable();
    m->enable(course::monsterPart({30, 0.45f}, {course::monsterA}), {30, 0.45f});
    const float groundY = m->pos.y;
    frames(5);
    EXPECT_EQ(m->pos.y, groundY);
}

}  // namespace

namespace {

using game::monster;
using monstertest::MonsterRun;

TEST_F(MonsterRun, ARiderPlacedByThePoolFallsWithItsOwnBlockOnly) {
    start("");
    auto& blocks = p->sceneController->collection(course::airBlocks);
    // Two marked blocks high above the rolling ball, ahead in the view. So
    // early in a run marked blocks stay put: each placement is made to fall.
    auto placeBlock = [&](float x) -> game::airBlock* {
        const course::airBlockPart part({x, 1.6f}, 1, 1.2f);
        if (!blocks.addObject(part, part.pos)) return nullptr;
        auto* b = dynamic_cast<game::airBlock*>(blocks.lastAddedObject);
        if (b) b->doesFall = true;
        return b;
    };
    game::airBlock* first = placeBlock(p->motion.pos.x + 1);
    game::airBlock* second = placeBlock(p->motion.pos.x + 2.5f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto standOn = [&](const game::airBlock& b) {
        const float x = (b.leftX + b.rightX) / 2;
        return course::monsterPart({x, b.topY}, {course::monsterA});
    };

    // Placed through the pool (which disables what it has just placed until
    // the view shows it), the thrower still rides its block down.
    const course::monsterPart onFirst = standOn(*first);
    ASSERT_TRUE(monsters().addObject(onFirst, onFirst.pos));
    auto* m = dynamic_cast<monster*>(monsters().lastAddedObject);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(first->currentChildrenCount, 1);
    first->isFalling = true;
    const float startY = m->pos.y;
    frames(10);
    EXPECT_LT(m->pos.y, startY - 0.1f) << "it fell with the block";
    EXPECT_NEAR(m->botY, first->topY, 1e-4);

    // Released and placed anew on the second block while the first still
    // falls (as the pool places it: enabled, then disabled until in view):
    // only the second moves it, though the first keeps it on its list.
    monsters().reset();
    const course::monsterPart onSecond = standOn(*second);
    m->enable(onSecond, onSecond.pos);
    m->disable();
    ASSERT_EQ(second->currentChildrenCount, 1);
    second->isFalling = true;
    for (int f = 0; f < 15; ++f) {
        SCOPED_TRACE(f);
        frames(1);
        ASSERT_TRUE(first->isFalling);
        ASSERT_NEAR(m->botY, second->topY, 1e-4);
    }
}

}  // namespace
