// Whole runs of the main scene with the jump button: the ball jumps onto a
// monster and stomps it, or rolls into one at its height and is hurt.
#include <gtest/gtest.h>

#include <string>

#include "MonsterRun.hpp"
#include "platform/Input.hpp"

namespace {

using game::monster;
using monstertest::MonsterRun;
using monstertest::playsOf;
using platform::App;

class MonsterScene : public MonsterRun {
protected:
    void TearDown() override {
        App::instance().setInputHook({});  // it points at this fixture
        MonsterRun::TearDown();
    }

    /// One frame; the jump area is held while `down`.
    void frame(bool down) {
        App::instance().setInputHook([down, this](int64_t, platform::FrameEvents& ev) {
            if (down != held_) {
                ev.pointers.push_back(
                    {0, {640, 200}, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended});
                held_ = down;
            }
        });
        App::instance().runFrames(1);
    }

    bool held_ = false;
};

TEST_F(MonsterScene, TheBallJumpsOntoAMonsterAndStompsIt) {
    start("monster_24_0.4_0 ");
    held_ = false;
    monster* m = waitForMonster();
    ASSERT_NE(m, nullptr);
    const int coins = p->run.runCoins;
    // A held jump peaks about 0.45 s after the press and comes down on the
    // monster's top (1.05) about 0.7 s after it: press that far ahead of it.
    int pressedAt = -1;
    int f = 0;
    for (; f < 600 && m->isDying == 0 && p->health == 3; ++f) {
        if (pressedAt < 0 && p->motion.onGround && p->motion.pos.x > m->pos.x - 0.7f * p->motion.vel.x) pressedAt = f;
        frame(pressedAt >= 0 && f - pressedAt < 50);
    }
    ASSERT_EQ(m->isDying, 2) << "at x " << p->motion.pos.x << ", monster at " << m->pos.x;
    EXPECT_EQ(p->health, 3);
    EXPECT_EQ(playsOf("kill"), 1);
    EXPECT_EQ(p->run.runCoins, coins + 1);
    // The stomp bounces the ball up off the monster.
    EXPECT_GT(p->motion.vel.y, 1.5f);
    for (f = 0; f < 60 && monsters().currentObjectsLength > 0; ++f) frame(false);
    EXPECT_EQ(monsters().currentObjectsLength, 0) << "released when the explosion ends";
}

TEST_F(MonsterScene, TheBallRollsIntoAMonsterAndIsHurt) {
    struct Case {
        const char* what;
        const char* part;  ///< a hovering monster at the rolling ball's height (y 0.6)
        const char* effect;
    };
    const Case cases[] = {
        {"the hovering one costs a heart", "monster_24_0.55_1 ", "hurt"},
        {"the spinning one shrinks the ball", "monster_24_0.55_2 ", "shrinking"},
        {"the circling one darkens the scene", "monster_24_0.55_4 ", "dimming"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.part);
        held_ = false;
        monster* m = waitForMonster();
        ASSERT_NE(m, nullptr);
        int f = 0;
        for (; f < 400 && p->health == 3; ++f) frame(false);
        ASSERT_EQ(p->health, 2);
        EXPECT_TRUE(m->hurtPlayer);
        EXPECT_EQ(m->isDying, 0);
        EXPECT_EQ(playsOf("hurt"), 1);
        EXPECT_GE(playsOf(c.effect), 1);
        // Protected for a second and never hurt twice by the same monster: the
        // ball rolls through it and on.
        for (f = 0; f < 120; ++f) frame(false);
        EXPECT_EQ(p->health, 2);
        EXPECT_GT(p->motion.pos.x, m->pos.x + 0.5f);
    }
}

}  // namespace
