// The real main scene, headless, on staged level pieces: what a player sees
// in the first seconds of a run.
#include <functional>
#include <string>

#include "platform/App.hpp"
#include "platform/Input.hpp"
#include "player/player.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieClip.hpp"
#include "sprites/movieLibrary.hpp"
#include "support/StagedGame.hpp"

namespace {

using game::player;
using platform::App;
using testsupport::stagedLevels;

class FirstCourse : public testsupport::StagedGame {
protected:
    void start(const std::string& levels) {
        startGame(levels);
        ASSERT_NE(p, nullptr);
    }

    /// Runs frames until `until` holds (or the limit); the jump area is held
    /// while `press` says so. Returns the frames run.
    int run(int limit, const std::function<bool()>& until, const std::function<bool(int)>& press = {}) {
        int f = 0;
        for (; f < limit && !until(); ++f) {
            bool down = press && press(f);
            App::instance().setInputHook([down, this](int64_t, platform::FrameEvents& ev) {
                if (down != held_) {
                    ev.pointers.push_back(
                        {0, {640, 200}, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended});
                    held_ = down;
                }
            });
            App::instance().runFrames(1);
        }
        return f;
    }

    bool held_ = false;
};

TEST_F(FirstCourse, TheBallLandsOnTheStartPieceAndRolls) {
    start(stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "));
    run(120, [] { return false; });
    EXPECT_TRUE(p->motion.onGround);
    EXPECT_FALSE(p->dying.isDying);
    EXPECT_NEAR(p->motion.pos.y, 0.45f + p->radius, 0.02f);
    float x = p->motion.pos.x;
    run(30, [] { return false; });
    EXPECT_GT(p->motion.pos.x - x, 30 * 2.29f / 60);  // about the start speed
    EXPECT_EQ(p->jump.jumpCount, 0);
    // The rider hopped on once and holds the riding pose, turning with the ball.
    ASSERT_NE(p->clips.character, nullptr);
    const int32_t rollId = p->clips.clip_rolls[size_t(p->type)];
    ASSERT_GE(rollId, 0);
    const game::movieClip& roll = p->clips.character->library->clips[size_t(rollId)];
    EXPECT_EQ(p->clips.character->clipId, rollId);
    EXPECT_FALSE(p->clips.character->isPlaying);
    EXPECT_EQ(p->clips.character->currentImage, int32_t(roll.frames.size()) - 1);
    EXPECT_GT(p->motion.characterRotationPerc, 0.0f);
}

TEST_F(FirstCourse, WithoutInputTheBallFallsIntoTheFirstGap) {
    start(stagedLevels("block_0_0.4_2 block_8_0.4_2 "));
    int frames = run(600, [this] { return p->dying.isDying; });
    EXPECT_TRUE(p->dying.isDying);
    EXPECT_GT(p->motion.pos.x, 6.4f);
    EXPECT_LT(p->motion.pos.x, 8.0f);
    EXPECT_LT(p->motion.pos.y, -1.0f);
    EXPECT_LT(frames, 600);
}

TEST_F(FirstCourse, AJumpBeforeTheGapClearsIt) {
    start(stagedLevels("block_0_0.4_2 block_8_0.4_2 "));
    int jumpAt = -1;
    run(
        600, [this] { return p->motion.pos.x > 9 || p->dying.isDying; },
        [this, &jumpAt](int f) {
            if (jumpAt < 0 && p->motion.onGround && p->motion.pos.x > 6.3f) jumpAt = f;
            return jumpAt >= 0 && f < jumpAt + 30;  // held to the top: the long jump
        });
    EXPECT_FALSE(p->dying.isDying);
    EXPECT_GT(p->motion.pos.x, 9.0f);
    run(40, [] { return false; });
    EXPECT_TRUE(p->motion.onGround);
    EXPECT_EQ(p->jump.jumpCount, 0);
}

TEST_F(FirstCourse, TwoTapsJumpAndJumpAgainWithTheJumpVelocity) {
    start(stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "));
    run(90, [] { return false; });
    ASSERT_TRUE(p->motion.onGround);
    const float afterOneStep = 3.5f - 0.8f * 10 * (1.0f / 60);  // the jump velocity, then one step of gravity
    run(
        1, [] { return false; }, [](int) { return true; });
    EXPECT_EQ(p->jump.jumpCount, 1);
    EXPECT_NEAR(p->motion.vel.y, afterOneStep, 1e-4f);
    run(6, [] { return false; });
    run(
        1, [] { return false; }, [](int) { return true; });
    EXPECT_EQ(p->jump.jumpCount, 2);
    EXPECT_NEAR(p->motion.vel.y, afterOneStep, 1e-4f);
    run(6, [] { return false; });
    float vy = p->motion.vel.y;
    run(
        1, [] { return false; }, [](int) { return true; });  // no third jump
    EXPECT_EQ(p->jump.jumpCount, 2);
    EXPECT_LT(p->motion.vel.y, vy);
}

TEST_F(FirstCourse, AWallAheadEndsTheRunWithHeartsLeft) {
    // The second block's top stands 0.6 above the floor: too high to roll onto.
    start(stagedLevels("block_0_0.4_2 block_6.4_1.0_2 "));
    run(600, [this] { return p->dying.isDying; });
    EXPECT_TRUE(p->dying.isDying);
    EXPECT_EQ(p->health, 3);
    EXPECT_NEAR(p->motion.pos.x, 6.4f - p->radius, 0.05f);
    EXPECT_GT(p->motion.pos.y, 0.45f);
}

}  // namespace
