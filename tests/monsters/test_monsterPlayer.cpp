// The player's side of monster encounters, on live monsters of the running
// main scene: stomp, hurt, metal kill, rocks and the big monster's bite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "MonsterRun.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "platform/Trace.hpp"
#include "platform/Transform.hpp"
#include "player/playerMonsters.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"

namespace {

using game::monster;
using monstertest::MonsterRun;
using monstertest::playsOf;
using platform::Vec2;

// Drives the player's monster collision query through a table of ball steps, then follows what
// comes after: the explosion, the knocked-away flight, thrown rocks and the big monster's snap.
// The tests share one pattern: start a course with a monster part, wait until it is live, set the
// player's state by hand, place the ball relative to the monster and call the query directly.
// State is set only after the wait, because the frames run while waiting would change it. Sounds
// are cleared just before the action, so a later count belongs to that action alone.
enum class Outcome { stomp, hurt, metalKill, miss };

TEST_F(MonsterRun, WhereTheBallMeetsTheBodyDecides) {
    struct Case {
        const char* what;
        const char* part;
        // Both points are offsets added to the live monster's position, so a case does not depend
        // on where the monster happens to be when it appears.
        Vec2 from, to;  ///< the ball's step, relative to the monster
        bool metal;
        game::ballType ball;
        Outcome outcome;
        // The query's expected return value. It is true for a stomp or a hurt, and false when
        // metal knocks the monster away or nothing is met.
        bool endsLoop;
        // Taken off a full health of 3. The invisible ball has 0 here although its contact takes
        // the hurt path and ends the loop.
        int heartsLost;
        const char* sound;
    };
    // The number after the part's name is its x and the next its height; the last picks the kind,
    // so D is 3 and F is 4. The closing space separates a part from the next one in a longer
    // course.
    const auto A = "monster_24_0.4_0 ", B = "monster_24_1.15_1 ", C = "monster_24_1.15_2 ", F = "monster_24_1.15_4 ",
               D = "monster_24_1.15_3 ";
    const game::ballType plain = game::ballType::ballA, invisible = game::ballType::ballX;
    // Direction decides for a plain ball: from 0.6 to 0.3 above B is a stomp, the same step
    // mirrored below it is a hurt. Metal overrides both, so falling onto A from above with metal
    // gives a metal kill and no stomp.
    const Case cases[] = {
        {"falling onto A stomps it", A, {-0.02f, 0.6f}, {-0.02f, 0.22f}, false, plain, Outcome::stomp, true, 0, "kill"},
        {"falling onto B stomps it", B, {0, 0.6f}, {0, 0.3f}, false, plain, Outcome::stomp, true, 0, "kill"},
        {"the invisible ball stomps too", B, {0, 0.6f}, {0, 0.3f}, false, invisible, Outcome::stomp, true, 0, "kill"},
        {"running into A hurts", A, {-0.5f, -0.1f}, {-0.2f, -0.1f}, false, plain, Outcome::hurt, true, 1, "hurt"},
        {"rising into B from below hurts", B, {0, -0.6f}, {0, -0.3f}, false, plain, Outcome::hurt, true, 1, "hurt"},
        {"running into C shrinks", C, {-0.6f, 0}, {-0.3f, 0}, false, plain, Outcome::hurt, true, 1, "shrinking"},
        {"running into F darkens", F, {-0.5f, -0.1f}, {-0.2f, -0.1f}, false, plain, Outcome::hurt, true, 1, "dimming"},
        {"the invisible ball is not hurt",
         B,
         {-0.6f, 0},
         {-0.3f, 0},
         false,
         invisible,
         Outcome::hurt,
         true,
         0,
         "invisible"},
        {"metal from below knocks B away",
         B,
         {0, -0.6f},
         {0, -0.3f},
         true,
         plain,
         Outcome::metalKill,
         false,
         0,
         "metal_kill"},
        {"metal from above knocks A away",
         A,
         {0, 0.6f},
         {0, 0.22f},
         true,
         plain,
         Outcome::metalKill,
         false,
         0,
         "metal_kill"},
        {"the flyer has no body", D, {-0.3f, 0}, {0, 0}, false, plain, Outcome::miss, false, 0, ""},
        {"a ball that did not move meets nothing",
         B,
         {-0.3f, 0},
         {-0.3f, 0},
         false,
         plain,
         Outcome::miss,
         false,
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.part);
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        // The reward is checked as a difference, since the ball may already hold coins when the
        // monster comes into view.
        const int coins = p->run.runCoins;
        platform::nullAudio()->clearPlays();
        p->powerUp.metalPower = c.metal;
        p->ballType = c.ball;
        // A negative time means that no protection is left from an earlier hurt; with time
        // remaining, the hurt cases would cost nothing.
        p->hurt.hurtTime = -1;
        // The x speed feeds the knock-away speed checked below, and the downward y makes the
        // stomp's upward bounce a clear change, from -1 to 2.25.
        p->motion.vel = {2.4f, -1};
        moveBall(m->pos + c.from, m->pos + c.to);
        const bool ended = game::checkMonsterCollision(*p, *m);
        EXPECT_EQ(ended, c.endsLoop);
        EXPECT_EQ(p->health, 3 - c.heartsLost);
        // An empty name skips the sound check; it does not assert silence.
        if (*c.sound) {
            EXPECT_EQ(playsOf(c.sound), 1) << c.sound;
        }
        switch (c.outcome) {
            case Outcome::stomp:
                // The dying state tells the two deaths apart: 2 is the explosion after a stomp, 1
                // the flight after a metal hit, 0 a monster still alive.
                EXPECT_EQ(m->isDying, 2);
                EXPECT_FLOAT_EQ(p->motion.vel.y, 2.25f);
                EXPECT_EQ(p->jump.jumpCount, 1);
                EXPECT_EQ(m->sprite->clipId, monster::clip_explode);
                EXPECT_EQ(p->run.runCoins, coins + 1);
                break;
            case Outcome::hurt:
                // A hurt leaves the monster alive. Its own flag records the contact, and the
                // second query below relies on that.
                EXPECT_EQ(m->isDying, 0);
                EXPECT_TRUE(m->hurtPlayer);
                // Touched again while still in contact: the loop ends, nothing more happens.
                p->hurt.hurtTime = -1;
                // The protection time was just cleared, so it cannot be what keeps the health
                // unchanged on this second touch.
                EXPECT_TRUE(game::checkMonsterCollision(*p, *m));
                EXPECT_EQ(p->health, 3 - c.heartsLost);
                break;
            case Outcome::metalKill:
                EXPECT_EQ(m->isDying, 1);
                EXPECT_FLOAT_EQ(m->dieVel, 0.8f);  // vel.x 2.4 / 3
                EXPECT_EQ(p->run.runCoins, coins + 1);
                break;
            case Outcome::miss:
                EXPECT_EQ(m->isDying, 0);
                break;
        }
        // The shrink must stand at its very start, 0, because no frame has run since the contact.
        // The invisible ball is left out, as it loses no heart.
        if (c.outcome == Outcome::hurt && c.heartsLost > 0 && m->type == course::monsterC) {
            EXPECT_FLOAT_EQ(p->powerUp.gettingSmallT, 0);
        }
        if (c.outcome == Outcome::hurt && c.heartsLost > 0 && m->type == course::monsterF) {
            // Asserted rather than expected, because the next line dereferences the instance.
            ASSERT_NE(game::foreground::instanceIfAny(), nullptr);
            EXPECT_GT(game::foreground::instanceIfAny()->darkTimer, 0);
        }
    }
}

// A smash shows whoever smashes: the metal rider its own angry face (its magnet look while
// magnetic) and then its roll again; a creature rider in the metal status the metal ball's
// smash and then the metal ball again, never the metal rider's face.
TEST_F(MonsterRun, TheSmashLooksLikeWhoeverSmashes) {
    struct Case {
        const char* what;
        game::playerType rider;
        course::playerStatus status;
        // A pointer to the field that holds the clip id, not the id itself. The value is read from
        // the running player after the scene has started.
        int game::player::clipsPart::*smash;
        int game::player::clipsPart::*after;  ///< null: the rider's roll clip
    };
    using P = game::player::clipsPart;
    const Case cases[] = {
        {"rider A, metal for a while", game::playerType::playerA, course::playerStatus::metal,
         &P::clip_playerC_item_kill, &P::clip_playerC_item},
        {"rider D, metal for a while", game::playerType::playerD, course::playerStatus::metal,
         &P::clip_playerC_item_kill, &P::clip_playerC_item},
        {"the metal rider", game::playerType::playerC, course::playerStatus::normal, &P::clip_playerC_kill, nullptr},
        {"the metal rider with the magnet", game::playerType::playerC, course::playerStatus::magnet,
         &P::clip_playerC_kill_magnet, &P::clip_playerC_magnet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("monster_24_1.15_1 ");
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        p->type = c.rider;
        p->status = c.status;
        // Long enough that the status cannot run out while the smash is showing; the loop below
        // renews it for the same reason.
        p->powerUp.statusTime = 10;
        // Set for the rows with normal or magnet status too: this flag makes the contact a metal
        // kill, while rider and status choose the look.
        p->powerUp.metalPower = true;
        p->motion.vel = {2.4f, -1};
        moveBall(m->pos + Vec2(0, -0.6f), m->pos + Vec2(0, -0.3f));
        EXPECT_FALSE(game::checkMonsterCollision(*p, *m));
        ASSERT_EQ(m->isDying, 1);
        const int smash = p->clips.*c.smash;
        // Stops an unset, negative id from matching an equally unset clip in the comparison below.
        ASSERT_GE(smash, 0);
        EXPECT_EQ(p->clips.character->clipId, smash);
        // Ends on the first frame that shows another clip. If the smash never ends within 60
        // frames, the check after the loop fails on the smash clip itself.
        for (int f = 0; f < 60 && p->clips.character->clipId == smash; ++f) {
            p->powerUp.statusTime = 10;
            frames(1);
        }
        // A null member pointer selects the roll clip indexed by the rider, so the metal rider
        // returns to its own roll.
        const int after = c.after ? p->clips.*c.after : p->clips.clip_rolls[size_t(c.rider)];
        EXPECT_EQ(p->clips.character->clipId, after) << "back to the rider's look when the smash ends";
    }
}

TEST_F(MonsterRun, AStompedMonsterExplodesAndLeavesThePool) {
    start("monster_24_1.15_1 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    const std::string file = ::testing::TempDir() + "stomp_trace.jsonl";
    // Opened before the explosion so that the release falls inside the recorded frames.
    ASSERT_TRUE(platform::Trace::open(file));
    m->explode();
    int f = 0;
    // Counts the frames until the pool has no live monster; the bound of 120 keeps a monster that
    // is never released from hanging the test.
    for (; f < 120 && monsters().currentObjectsLength > 0; ++f) frames(1);
    // Closed before the file is read back, so that the last frames are in it.
    platform::Trace::close();
    // 12 pictures at 30 a second.
    EXPECT_EQ(monsters().currentObjectsLength, 0);
    // 12 / 30 is 0.4 s, about 24 frames, with three frames of slack either way.
    EXPECT_NEAR(f, 24, 3);
    // The trace tells where the monster went back to its pool.
    int releases = 0;
    std::ifstream in(file);
    // The trace holds one JSON object per line, each with its own list of events. A release counts
    // only if pool and x both match this monster, whose position is still readable after it went
    // back.
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        for (const auto& e : frame["events"])
            releases += e["type"] == "release" && e["pool"] == "monsters" && e["x"] == m->pos.x;
    }
    std::remove(file.c_str());
    // Exactly one: zero would mean that the pool emptied without a traced release, two that the
    // monster was given back twice.
    EXPECT_EQ(releases, 1);
}

TEST_F(MonsterRun, TheMetalBallSendsAMonsterFlyingUpAndRight) {
    start("monster_24_1.15_1 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    p->powerUp.metalPower = true;
    p->motion.vel = {4.5f, 0};
    moveBall(m->pos + Vec2(-0.5f, 0), m->pos + Vec2(-0.3f, 0));
    EXPECT_FALSE(game::checkMonsterCollision(*p, *m));
    ASSERT_EQ(m->isDying, 1);
    // A third of 4.5 would be 1.5, so this shows the upper limit of 1; the slower ball in the
    // first test stays under it with 2.4 / 3 = 0.8.
    EXPECT_FLOAT_EQ(m->dieVel, 1);
    // From here on this name hides the fixture's start method within the test.
    const Vec2 start = m->dieStart;
    frames(10);
    // Launched at (5.66, 4.95) a second, falling at 15 a second squared.
    const float t = m->dieT;
    // Ten frames add up to 0.16 s. The positions below use the monster's own flight time, so they
    // test the curve and not the frame length.
    EXPECT_NEAR(t, 0.16f, 1e-4);
    EXPECT_NEAR(m->pos.x - start.x, 5.656854f * t, 1e-3);
    // 7.5 is half of the fall of 15. At t = 0.16 the rise is 0.792 - 0.192 = 0.6, and the way to
    // the right about 0.905.
    EXPECT_NEAR(m->pos.y - start.y, 4.949747f * t - 7.5f * t * t, 1e-3);
    EXPECT_NE(m->transform().localRotationZ(), 0);
    // Released once wholly out of view, above it included.
    for (int f = 0; f < 600 && monsters().currentObjectsLength > 0; ++f) frames(1);
    EXPECT_EQ(monsters().currentObjectsLength, 0);
}

TEST_F(MonsterRun, RocksHurtTheBallAndBounceOffMetal) {
    struct Case {
        const char* what;
        bool metal;
    };
    for (const Case& c : {Case{"a rock costs a heart", false}, Case{"the metal ball smashes it", true}}) {
        SCOPED_TRACE(c.what);
        start("monster_24_0.4_0 ");
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        // Until the rock has rolled clear of the thrower the ball is kept protected.
        for (int f = 0; f < 400 && !(m->isShooting && m->pos.x - m->rockPos.x > 0.6f); ++f) {
            p->hurt.hurtTime = 0.3f;
            frames(1);
        }
        ASSERT_TRUE(m->isShooting);
        // A's rock rolls left at its centre height; it hits on a core of 0.15 of
        // its drawn width (its own rock: 40 to 48 px, not the flyer's 36-px one).
        EXPECT_NEAR(m->rockPos.y, m->pos.y, 1e-4);
        // The bounds are 0.025 and 0.03. A 36-px rock would give 0.0225 and fail the lower one, so
        // a mix-up of the two rocks shows here.
        EXPECT_GT(m->rockRadius, 0.15f * 40 / 240);
        EXPECT_LE(m->rockRadius, 0.15f * 48 / 240);
        platform::nullAudio()->clearPlays();
        p->hurt.hurtTime = -1;
        p->powerUp.metalPower = c.metal;
        // The ball right at the rock but far from the body.
        moveBall(m->rockPos + Vec2(-0.1f, 0), m->rockPos);
        p->motion.pos = m->rockPos;
        // Confirms that the ball is out of the body's reach, so whatever happens next comes from
        // the rock.
        ASSERT_GT(std::abs(m->pos.x - p->motion.pos.x), m->radius + p->radius);
        // Unlike a contact with the body, a rock does not end the caller's loop, even when it
        // costs a heart.
        EXPECT_FALSE(game::checkMonsterCollision(*p, *m));
        EXPECT_EQ(p->health, c.metal ? 3 : 2);
        // A rock that hurts the ball stays whole; only the metal ball marks it as killed.
        EXPECT_EQ(m->rockIsKilled, c.metal);
        if (c.metal) {
            EXPECT_EQ(playsOf("metal_kill"), 1);
            const Vec2 at = m->rockPos;
            frames(5);
            EXPECT_GT(m->rockPos.x, at.x) << "bounces off to the right";
        }
    }
}

TEST_F(MonsterRun, ARockInFlightShowsAgainWithItsMonster) {
    start("monster_24_0.4_0 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    // Renewing the protection keeps the ball from being hurt while the throw is awaited.
    for (int f = 0; f < 400 && !m->isShooting; ++f) {
        p->hurt.hurtTime = 0.3f;
        frames(1);
    }
    ASSERT_TRUE(m->isShooting);
    // Both must hold: the rock's component has to be enabled and its renderer visible.
    auto rockShown = [&] { return m->rock->enabled() && m->rock->gameObject().renderer()->visible(); };
    ASSERT_TRUE(rockShown());
    // The view moves up and back down: the pool hides the monster and shows it again.
    auto& pool = monsters();
    // The pool hides and shows by index, so the monster has to be at index 0 before that index is
    // used.
    ASSERT_EQ(pool.getCurrentObject(0), m);
    pool.hideObject(0);
    EXPECT_FALSE(rockShown());
    // A hidden object goes to the end of the invisible list, and that is the index shown again
    // below.
    ASSERT_EQ(pool.getInvisibleObject(pool.invisibleObjectsLength - 1), m);
    pool.showObject(pool.invisibleObjectsLength - 1);
    EXPECT_TRUE(rockShown()) << "a rock that can hurt is seen";
    const Vec2 at = m->rockPos;
    frames(1);
    EXPECT_TRUE(m->isShooting);
    // The rock rolls left, so a smaller x proves that hiding neither stopped it nor reset its
    // flight.
    EXPECT_LT(m->rockPos.x, at.x) << "rolls on";
    EXPECT_NEAR(m->rock->transform().position().x, m->rockPos.x, 1e-4);
}

TEST_F(MonsterRun, AMonsterKnockedAwayMidThrowThrowsNothing) {
    start("monster_24_0.4_0 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    // Stops in the gap between the start of the throwing clip and the moment the rock leaves; the
    // two asserts below pin that gap down.
    for (int f = 0; f < 300 && m->sprite->clipId != monster::clip_shoots[course::monsterA]; ++f) {
        p->hurt.hurtTime = 0.3f;
        frames(1);
    }
    ASSERT_EQ(m->sprite->clipId, monster::clip_shoots[course::monsterA]);
    ASSERT_FALSE(m->isShooting);
    // Called directly, so that the knock comes at exactly this point of the throw without steering
    // the ball there.
    m->dieFromMetalBall(1);
    platform::nullAudio()->clearPlays();
    for (int f = 0; f < 30; ++f) frames(1);
    EXPECT_FALSE(m->isShooting);
    EXPECT_EQ(playsOf("monsterA", 1), 0);
}

TEST_F(MonsterRun, TheBigMonsterSwallowsWhatIsInItsMouth) {
    struct Case {
        const char* what;
        // The ball's x from the monster at the moment of the bite. The rows at 0.39 and 0.41
        // enclose the edge of the mouth.
        float dx;
        bool metal;
        bool swallowed;
        int endClip;  ///< 0 none (a miss), 1 end pose, 2 end pose after biting metal
        // Which file of the monster's sound must have played once; -1 leaves it unchecked.
        int soundFile;
    };
    const Case cases[] = {
        {"just inside the mouth", 0.39f, false, true, 1, -1},
        {"just past it: a miss", 0.41f, false, false, 0, -1},
        {"the metal ball cannot be swallowed", 0.39f, true, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("monster_24_0.4_5 ");
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->type, course::monsterG);
        platform::nullAudio()->clearPlays();
        p->powerUp.metalPower = c.metal;
        // Reaching it within 0.26 s starts the snap.
        p->motion.vel = {3, 0};
        moveBall(m->pos + Vec2(-0.75f, 0.15f), m->pos + Vec2(-0.7f, 0.15f));
        // At speed 3 the remaining 0.5 takes about 0.17 s, inside the 0.26 s that sets off the
        // snap.
        p->motion.pos = m->pos + Vec2(-0.5f, 0.15f);
        // Starting the snap is no contact, so the loop goes on and the ball is still unharmed.
        EXPECT_FALSE(game::checkMonsterCollision(*p, *m));
        EXPECT_EQ(m->sprite->clipId, monster::clip_attacks[course::monsterG]);
        EXPECT_EQ(playsOf("monsterG", 0), 1);
        // The bite.
        p->motion.pos = m->pos + Vec2(c.dx, 0.15f);
        // The clip's event 1 is sent by hand. The bite then falls exactly while the ball is at the
        // chosen offset, with no frames run in between to move it.
        m->eventDelegate(*m->sprite, 1, monster::clip_attacks[course::monsterG]);
        EXPECT_EQ(p->dying.isDead, c.swallowed);
        // Remembered so that the repeated attack below can be shown to leave the picture alone.
        const int shows = m->sprite->clipId;
        if (c.endClip == 1) {
            EXPECT_EQ(shows, monster::clip_ends[course::monsterG]);
        }
        if (c.endClip == 2) {
            EXPECT_EQ(shows, monster::clip_endHurts[course::monsterG]);
        }
        if (c.endClip == 0) {
            EXPECT_EQ(shows, monster::clip_attacks[course::monsterG]);
        }
        if (c.soundFile >= 0) {
            EXPECT_EQ(playsOf("monsterG", c.soundFile), 1);
        }
        if (c.swallowed) {
            EXPECT_FLOAT_EQ(p->dying.dyingTimer, 0.6f);
            EXPECT_FALSE(p->clips.ball->gameObject().renderer()->visible());
        }
        // A snap that has started is not started again.
        platform::nullAudio()->clearPlays();
        m->monsterGAttack();
        EXPECT_EQ(m->sprite->clipId, shows);
        EXPECT_EQ(playsOf("monsterG", 0), 0);
        if (c.endClip == 0) {
            // The miss sounds a quarter second later.
            frames(20);
            EXPECT_GE(playsOf("monsterG", 1), 1);
        }
    }
}

TEST_F(MonsterRun, TheBigMonsterIgnoresTheInvisibleBall) {
    start("monster_24_0.4_5 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    p->ballType = game::ballType::ballX;
    p->motion.vel = {3, 0};
    moveBall(m->pos + Vec2(-0.55f, 0.15f), m->pos + Vec2(-0.5f, 0.15f));
    EXPECT_FALSE(game::checkMonsterCollision(*p, *m));
    // The ball is near and fast enough to set off a snap, yet the idle clip goes on because of the
    // ball's type.
    EXPECT_EQ(m->sprite->clipId, monster::clip_cycles[course::monsterG]);
    // Even a bite that comes does not take it.
    p->motion.pos = m->pos + Vec2(0, 0.15f);
    m->eventDelegate(*m->sprite, 1, monster::clip_attacks[course::monsterG]);
    EXPECT_FALSE(p->dying.isDead);
}

TEST_F(MonsterRun, TheBigMonsterMissesABallThatHasAlreadyDied) {
    struct Case {
        const char* what;
        bool dying, dead;
        float timer;  ///< the death's own countdown, which the bite must leave alone
    };
    // Both timers differ from the 0.6 that a swallow sets, so a bite that restarted the death
    // would be noticed.
    const Case cases[] = {
        {"dying from a wall", true, false, 2},
        {"already dead", true, true, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("monster_24_0.4_5 ");
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->type, course::monsterG);
        p->motion.vel = {3, 0};
        moveBall(m->pos + Vec2(-0.55f, 0.15f), m->pos + Vec2(-0.5f, 0.15f));
        EXPECT_FALSE(game::checkMonsterCollision(*p, *m));
        // The snap must begin with a living ball; the death is set only afterwards, to fall
        // between snap and bite.
        ASSERT_EQ(m->sprite->clipId, monster::clip_attacks[course::monsterG]) << "the snap started";
        // The run ends before the bite comes, with the ball in the mouth.
        p->dying.isDying = c.dying;
        p->dying.isDead = c.dead;
        p->dying.dyingTimer = c.timer;
        p->motion.pos = m->pos + Vec2(0, 0.15f);
        platform::nullAudio()->clearPlays();
        m->eventDelegate(*m->sprite, 1, monster::clip_attacks[course::monsterG]);
        EXPECT_EQ(p->dying.isDead, c.dead);
        EXPECT_FLOAT_EQ(p->dying.dyingTimer, c.timer);
        EXPECT_EQ(m->sprite->clipId, monster::clip_attacks[course::monsterG]) << "no end pose: a miss";
        // A swallow hides the ball, so a visible one is a further sign that the bite took nothing.
        EXPECT_TRUE(p->clips.ball->gameObject().renderer()->visible());
    }
}

}  // namespace

namespace {

using game::monster;
using monstertest::MonsterRun;

TEST_F(MonsterRun, TheNearestMonsterAndTheMonstersNotYetInView) {
    // Two monsters 20 apart: the second is still pending when the first is live.
    start("monster_24_1.15_1 monster_44_1.15_1 ");
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    p->motion.pos = m->pos + platform::Vec2(0.5f, 0);
    // The result is squared: 0.5 away gives 0.25. The argument is the value the search starts
    // from, and it comes back when no monster is nearer, as the next check shows with 0.1.
    EXPECT_NEAR(p->nearestMonsterSqrDistance(10), 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(p->nearestMonsterSqrDistance(0.1f), 0.1f) << "never more than the start";
    // When metal status ends, monsters not yet in view are dropped.
    p->removePendingMonsters();
    int live = 0;
    for (int f = 0; f < 1500; ++f) {
        frames(1);
        live = std::max(live, monsters().currentObjectsLength);
        // Leaves early if a different monster takes the first place, so that the last loop can
        // report it.
        if (monsters().currentObjectsLength > 0 && monsters().getCurrentObject(0) != m) break;
    }
    EXPECT_LE(live, 1);
    // Without this the test could pass merely because the ball never came near x 44.
    EXPECT_GT(p->motion.pos.x, 44) << "the ball got past where the second would stand";
    for (int i = 0; i < monsters().currentObjectsLength; ++i) EXPECT_EQ(monsters().getCurrentObject(i), m);
}

}  // namespace
