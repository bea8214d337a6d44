// The player's answers to block contacts: bounce series, rolling, walls and hearts.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerSceneFixture.hpp"
#include "course/baseBlock.hpp"

namespace {

using namespace playertest;

/// A block with a fixed top, for handing contacts to the player directly.
struct StubBlock : course::baseBlock {
    explicit StubBlock(float top, bool falls = false) {
        topY = top;
        doesFall = falls;
    }
    float getTextureHeight() const override { return 0.2f; }
    void setTextureHeight(float) override {}
    bool checkPlayerCollisions(float&) override { return false; }
};

class Contacts : public PlayerScene {
protected:
    /// A contact on `block` with normal n, the ball sunk `sink` below its radius.
    void land(course::baseBlock& block, platform::Vec2 n, float vy, float sink = 0.01f) {
        p->motion.newBlock = &block;
        p->motion.groundVector = n;
        p->motion.vel.y = vy;
        p->applyCollision(p->radius - sink);
    }
};

TEST_F(Contacts, ALandingBouncesFourTimesWithShrinkingHeightsThenRolls) {
    StubBlock floor(0);
    p->motion.lastBlock = nullptr;
    p->bounce.bounceCounter = 0;
    const float want[] = {2.25f, 1.5f, 0.75f, 0.375f};
    float vy = -4;
    for (float w : want) {
        land(floor, {0, 1}, vy);
        EXPECT_FLOAT_EQ(p->motion.vel.y, w);
        EXPECT_TRUE(p->bounce.lockCamera);
        vy = -w;  // comes down as fast as it went up
    }
    land(floor, {0, 1}, -0.3f);
    EXPECT_EQ(p->bounce.bounceCounter, -1);
    EXPECT_NEAR(p->motion.vel.y, 0, 1e-6f);  // rolls: the normal part is removed
}

TEST_F(Contacts, AFallingBlockDampsTheBounceAndShowsNoLandingEffect) {
    StubBlock falling(0, true);
    p->motion.lastBlock = nullptr;
    p->bounce.bounceCounter = 0;
    land(falling, {0, 1}, -2);
    EXPECT_FLOAT_EQ(p->bounce.bounceFactor, 0.05f);
    EXPECT_FLOAT_EQ(p->motion.vel.y, 0.075f);
    // Riding it down: no new bounce, only the push-out.
    land(falling, {0, 1}, -1);
    EXPECT_FLOAT_EQ(p->motion.vel.y, -1);
}

TEST_F(Contacts, ContactNormalsDecideBetweenWallLandingAndSlide) {
    struct Case {
        platform::Vec2 n;
        platform::Vec2 vel;
        bool dies;
    };
    const Case cases[] = {{{-0.75f, 0.66f}, {2, 0}, true},  // a wall, even moving away
                          {{-0.75f, 0.66f}, {-1, 0.5f}, true},
                          {{-0.6f, 0.8f}, {2, -1}, false},  // a slope moved into: a landing
                          {{0.6f, -0.8f}, {2, 1}, false}};  // a ceiling: slide
    for (const auto& c : cases) {
        load(1136, 640);
        StubBlock block(0);
        p->motion.newBlock = &block;
        p->motion.groundVector = c.n;
        p->motion.vel = c.vel;
        p->applyCollision(p->radius - 0.01f);
        EXPECT_EQ(p->dying.isDying, c.dies) << c.n.x << "," << c.n.y;
        EXPECT_EQ(p->health, 3);
        if (c.dies) {
            EXPECT_FLOAT_EQ(p->dying.dyingTimer, 2);
        }
    }
}

TEST_F(Contacts, AWallAlreadyDiedAgainstOnlySlides) {
    StubBlock wall(1);
    p->motion.pos = {0, 0.5f};
    land(wall, {-1, 0}, 0);
    ASSERT_TRUE(p->dying.isDying);
    p->dying.dyingTimer = 0.5f;  // the game-over countdown runs
    p->motion.vel = {1, 0};
    land(wall, {-1, 0}, 0);
    EXPECT_FLOAT_EQ(p->dying.dyingTimer, 0.5f);  // not restarted
    EXPECT_NEAR(p->motion.vel.x, 0, 1e-6f);      // slid: the push into the wall is removed
}

TEST_F(Contacts, EveryContactPutsTheBallBackAtItsRadius) {
    StubBlock floor(0);
    p->motion.pos = {1, 0.1f};
    p->motion.newBlock = &floor;
    p->motion.groundVector = {0, 1};
    p->motion.vel = {2, 0};
    p->bounce.bounceCounter = -1;
    p->motion.lastBlock = &floor;
    p->applyCollision(0.1f - 0.0f);  // centre 0.1 above the contact at y 0
    EXPECT_NEAR(p->motion.pos.y, p->radius, 1e-6f);
}

TEST_F(Contacts, HeartsGoOneAtATimeAndNotPastTheLast) {
    EXPECT_TRUE(p->getHurt(true));
    EXPECT_EQ(p->health, 2);
    EXPECT_FALSE(p->getHurt(true));  // protected while flashing
    p->hurt.hurtTime = -1;
    EXPECT_TRUE(p->getHurt(false));
    EXPECT_EQ(p->health, 1);
    EXPECT_EQ(p->hurt.sickTime, 0);
    p->hurt.hurtTime = -1;
    EXPECT_TRUE(p->getHurt(false));
    EXPECT_EQ(p->health, 0);
    EXPECT_TRUE(p->dying.isDying);
    EXPECT_FLOAT_EQ(p->dying.dyingTimer, 1);
    p->hurt.hurtTime = -1;
    EXPECT_FALSE(p->getHurt(false));
    EXPECT_EQ(p->health, 0);
}

}  // namespace
