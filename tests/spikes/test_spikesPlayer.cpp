// The player's spikes step in the real main scene, headless: strips taken from
// the scene's own pool, hurting the live player.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "course/objectCollection.hpp"
#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "objects/spikes.hpp"
#include "platform/App.hpp"
#include "player/player.hpp"
#include "support/StagedGame.hpp"

namespace {

using platform::Vec2;

class SpikesPlayer : public testsupport::StagedGame {
protected:
    void SetUp() override {
        StagedGame::SetUp();
        // Every bucket holds one long flat floor: no spikes of the course's own.
        std::string levels;
        for (int bucket : {0, 1, 2, 7, 9, 10})
            levels += "floor_" + std::to_string(bucket) + ":0:0:12.8:0:" + std::to_string(bucket) +
                      ":block_0_0.4_2 block_6.4_0.4_2 \n";
        startGame(levels);
        platform::App::instance().runFrames(60);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->sceneController, nullptr);
        pool = &p->sceneController->collection(course::spikess);
        ASSERT_GT(pool->getArrayLength(), 1);
        ASSERT_EQ(pool->currentObjectsLength, 0);
    }

    /// A live strip from the pool, one unit long, its middle at `at`.
    game::spikes& addStrip(Vec2 at, int side) {
        parts.emplace_back(at, 1.0f, side);
        EXPECT_TRUE(pool->addObject(parts.back(), at));
        pool->showObject(pool->invisibleObjectsLength - 1);
        return *dynamic_cast<game::spikes*>(pool->getCurrentObject(pool->currentObjectsLength - 1));
    }

    std::list<course::spikesPart> parts;
    course::objectCollection* pool = nullptr;
};

TEST_F(SpikesPlayer, AHitCostsAHeartAndThrowsTheBallOff) {
    struct Case {
        const char* what;
        int side;
        bool metal;
        float hurtTime;
        bool hurt;
    };
    const Case cases[] = {
        {"pointing up throws it upwards", 0, false, -1, true},
        {"hanging throws it downwards", 1, false, -1, true},
        {"the metal ball is never hurt", 0, true, -1, false},
        {"still protected after a hurt", 0, false, 0.3f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pool->reset();
        const Vec2 at{p->motion.pos.x, 2};
        game::spikes& s = addStrip(at, k.side);
        p->health = 3;
        p->powerUp.metalPower = k.metal;
        p->hurt.hurtTime = k.hurtTime;
        p->jump.jumpCount = 2;
        p->jump.stopGoingWhenNotJumping = true;
        p->motion.vel = {1, 0};
        // The ball's centre inside the strip, its lowest point just over the strip's bottom.
        const Vec2 start{at.x, s.botY + p->radius + 0.02f};
        p->motion.pos = start;
        p->stepSpikes();
        if (!k.hurt) {
            EXPECT_EQ(p->health, 3);
            EXPECT_EQ(p->motion.pos, start);
            EXPECT_EQ(p->jump.jumpCount, 2);
            EXPECT_EQ(p->hurt.hurtTime, k.hurtTime);
            continue;
        }
        EXPECT_EQ(p->health, 2);
        EXPECT_EQ(p->hurt.hurtTime, 0) << "protection starts";
        EXPECT_FLOAT_EQ(p->motion.vel.y, k.side == 0 ? 2.5f : -2.5f);
        EXPECT_FLOAT_EQ(p->motion.vel.x, 0.2f) << "slowed down";
        // The centre sat on the contact: pushed up by the radius.
        EXPECT_FLOAT_EQ(p->motion.pos.y, start.y + p->radius);
        EXPECT_EQ(p->jump.jumpCount, 1);
        EXPECT_FALSE(p->jump.stopGoingWhenNotJumping);
        EXPECT_EQ(p->motion.newBlock, &s);
    }
}

TEST_F(SpikesPlayer, ADyingOrDeadBallFallsThroughSpikes) {
    struct Case {
        const char* what;
        bool dying, dead;
    };
    const Case cases[] = {{"dying", true, false}, {"swallowed", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pool->reset();
        const Vec2 at{p->motion.pos.x, 2};
        game::spikes& s = addStrip(at, 0);
        // The last heart is gone (no protection time runs then).
        p->health = 0;
        p->hurt.hurtTime = -1;
        p->dying.isDying = k.dying;
        p->dying.isDead = k.dead;
        p->jump.jumpCount = 2;
        p->motion.vel = {1, -3};
        const Vec2 start{at.x, s.botY + p->radius + 0.02f};
        p->motion.pos = start;
        p->stepSpikes();
        EXPECT_EQ(p->motion.pos, start) << "not thrown";
        EXPECT_EQ(p->motion.vel, Vec2(1, -3));
        EXPECT_EQ(p->jump.jumpCount, 2);
        EXPECT_EQ(p->health, 0);
    }
}

TEST_F(SpikesPlayer, TwoStripsInOneStepCostOneHeartAndPushTwice) {
    const Vec2 at{p->motion.pos.x, 2};
    game::spikes& first = addStrip(at, 0);
    game::spikes& second = addStrip(at, 0);
    ASSERT_NE(&first, &second);
    ASSERT_EQ(pool->currentObjectsLength, 2);
    p->health = 3;
    p->hurt.hurtTime = -1;
    p->motion.pos = {at.x, first.botY + p->radius + 0.02f};
    p->stepSpikes();
    EXPECT_EQ(p->health, 2) << "the second hurt is refused while protected";
    // The first push lifts the centre by the radius, into the second strip's
    // reach below its top; the second puts the ball at its radius above the top.
    EXPECT_NEAR(p->motion.pos.y, second.topY + p->radius, 1e-5f);
    EXPECT_EQ(p->motion.newBlock, &second);
    EXPECT_EQ(p->jump.jumpCount, 1);
}

}  // namespace
