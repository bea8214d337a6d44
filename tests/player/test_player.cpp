// The player's motion rules and the camera's follow rules.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerSceneFixture.hpp"
#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "screens/inputController.hpp"
#include "sound/soundFiles.hpp"

using namespace game;
using platform::App;

namespace {

using namespace playertest;

// Uses a bare player outside any scene, so the curves have to be built by hand before they are
// read.
TEST(PlayerCurves, SpeedCurvesPassThroughTheirKeysAndRiseBetween) {
    player p;
    p.buildCurves();
    struct Case {
        const platform::AnimationCurve* curve;
        float t, want;
    };
    const Case keys[] = {{&p.motion.speedCurve, 0.6f, 2.3f},  {&p.motion.speedCurve, 3.5f, 4},
                         {&p.motion.speedCurve, 50, 9},       {&p.motion.speedCurveBlue, 0.6f, 3.5f},
                         {&p.motion.speedCurveBlue, 3.5f, 4}, {&p.motion.speedCurveBlue, 50, 9}};
    for (const auto& c : keys) EXPECT_NEAR(c.curve->evaluate(c.t), c.want, 1e-5f) << c.t;
    // Checks that the curve does not dip between its keys, which smooth tangents could cause while
    // the keys themselves still match. The small allowance forgives rounding on flat stretches.
    for (const auto* curve : {&p.motion.speedCurve, &p.motion.speedCurveBlue}) {
        float last = curve->evaluate(0.6f);
        for (float t = 0.7f; t <= 50; t += 0.1f) {
            float v = curve->evaluate(t);
            EXPECT_GE(v, last - 1e-5f) << t;
            last = v;
        }
    }
    // The straight line between the first two keys climbs 4 - 2.3 = 1.7 over 3.5 - 0.6 = 2.9
    // seconds, a slope of 0.5862. At 2.0, 1.4 past the first key, that gives about 3.12; the curve
    // may bend away from it by 0.05.
    EXPECT_NEAR(p.motion.speedCurve.evaluate(2.0f), 2.3f + 1.4f * 0.5862069f, 0.05f);  // near the straight ramp
}

TEST_F(PlayerScene, RunStartsAtTheStartSpeedAndTheTargetGrowsEveryFrame) {
    EXPECT_FLOAT_EQ(p->speedEvaluated, 2.3f);
    // Read after load() has already run one frame, so only the growth over the next ten frames is
    // compared, not the starting value.
    float before = p->motion.speedTarget;
    for (int i = 0; i < 10; ++i) frame(false);
    EXPECT_NEAR(p->motion.speedTarget - before, 10 * 0.0003f, 1e-6f);
    EXPECT_EQ(p->health, 3);
    // load() sets start_pos to zero before building the scene, so this value must have been taken
    // from the player object's own position.
    EXPECT_EQ(player::start_pos, platform::Vec2(0, 0.5f));
}

TEST_F(PlayerScene, ATapJumpsLowAndAHeldPressJumpsHigher) {
    // Jumps once with the button held for the given number of frames and returns the greatest
    // height reached. It starts from standOnGround() so that both calls begin with the same height
    // and a jump count of 0.
    auto peak = [this](int heldFrames) {
        standOnGround();
        float top = p->motion.pos.y;
        for (int i = 0; i < heldFrames; ++i) frame(true, i == 0);  // pressed while on the ground
        EXPECT_EQ(p->jump.jumpCount, 1);
        for (int i = 0; i < 80 && p->motion.vel.y > 0; ++i) {
            float vy = p->motion.vel.y;
            frame(false);
            // Repeats the rule for cutting a jump short. jumpTimeStay keeps the length of the last
            // press after release, at 0.016 a frame: one frame gives 0.016 and the strong cut of
            // 0.6, twelve give 0.192 and the milder 0.8.
            float factor = input->jumpTimeStay > 0.1f ? 0.8f : 0.6f;
            // Released: the rise is cut first, then gravity acts.
            EXPECT_NEAR(p->motion.vel.y, vy * factor - 0.8f * 10 * p->motion.delta, 1e-4f);
            top = std::max(top, p->motion.pos.y);
        }
        return top;
    };
    float tap = peak(1);
    float held = peak(12);
    EXPECT_GT(held, tap + 0.05f);
}

TEST_F(PlayerScene, JumpVelocityAndDoubleJumpButNoThirdJump) {
    standOnGround();
    frame(true, true);
    // Gravity already acts in the frame of the jump, so the speed seen afterwards is the jump
    // speed less one frame of it.
    EXPECT_FLOAT_EQ(p->motion.vel.y, 3.5f - 0.8f * 10 * p->motion.delta);
    EXPECT_EQ(p->jump.jumpCount, 1);
    // A frame with the button up is needed between presses, since a press that is merely held does
    // not count as a new jump.
    frame(false);
    frame(true);
    EXPECT_EQ(p->jump.jumpCount, 2);
    // The same value as after the first jump: the second one replaces the vertical speed and does
    // not add to what is left of it.
    EXPECT_NEAR(p->motion.vel.y, 3.5f - 0.8f * 10 * p->motion.delta, 1e-5f);
    frame(false);
    float vy = p->motion.vel.y;
    frame(true);
    EXPECT_EQ(p->jump.jumpCount, 2);
    EXPECT_LT(p->motion.vel.y, vy);  // only gravity
}

TEST_F(PlayerScene, AHeldPressAcrossALandingDoesNotJumpAgain) {
    standOnGround();
    frame(true, true);
    for (int i = 0; i < 5; ++i) frame(true);
    // Lands while still held.
    p->motion.vel = {p->motion.vel.x, 0};
    frame(true, true);
    frame(true, true);
    // The landing has reset the count, and it stays 0 although the button is down and the ball is
    // on the ground.
    EXPECT_EQ(p->jump.jumpCount, 0);
    EXPECT_LE(p->motion.vel.y, 0.0f);
    // Letting go for one frame is what arms the next jump.
    frame(false, true);
    frame(true, true);
    EXPECT_EQ(p->jump.jumpCount, 1);
}

TEST_F(PlayerScene, RiderAndBallChangeTheJump) {
    struct Case {
        playerType type;
        game::ballType ball;
        float velocity, radius;
    };
    // Against the plain 3.5, ballH gives 3.5 × 1.2 = 4.2 and playerD gives 3.5 × 0.9 = 3.15. The
    // third case returns to ballA after ballH, so it also shows that the larger radius and speed
    // are undone.
    const Case cases[] = {{playerType::playerA, game::ballType::ballA, 3.5f, 0.15f},
                          {playerType::playerA, game::ballType::ballH, 4.2f, 0.17f},
                          {playerType::playerD, game::ballType::ballA, 3.15f, 0.15f},
                          {playerType::playerC, game::ballType::ballJ, 3.5f, 0.15f}};
    for (const auto& c : cases) {
        // Only an owned rider and ball are taken over.
        platform::Prefs::setInt(std::string(game::nameOf(c.type)) + "_bought", 1);
        platform::Prefs::setInt(std::string(game::nameOf(c.ball)) + "_bought", 1);
        platform::Prefs::setInt("playerType", int(c.type));
        platform::Prefs::setInt("ballType", int(c.ball));
        // Stored choices reach the running player through this call, so the prefs must be written
        // first.
        p->comeBackFromMenus();
        EXPECT_NEAR(p->jumpVelocity(), c.velocity, 1e-5f);
        EXPECT_NEAR(p->radius, c.radius, 1e-6f);
        EXPECT_EQ(p->powerUp.metalPower, c.type == playerType::playerC);
    }
}

TEST_F(PlayerScene, StoredChoicesOutOfRangeFallBackToTheFirst) {
    platform::Log::beginCapture();
    // One value too high and one below zero, to try both ends of the range.
    platform::Prefs::setInt("playerType", 7);
    platform::Prefs::setInt("ballType", -2);
    p->comeBackFromMenus();
    platform::Log::endCapture();
    EXPECT_EQ(p->type, playerType::playerA);
    EXPECT_EQ(p->ballType, game::ballType::ballA);
    EXPECT_TRUE(platform::Log::capturedContains("playerType"));
}

TEST_F(PlayerScene, DistanceIsFlooredTenthsFromTheStart) {
    // The negative case tells flooring from truncation: -0.01 is -0.1 tenths, which floors to -1
    // but would truncate to 0.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.0999f, 0}, {0.1f, 1}, {12.34f, 123}, {-0.01f, -1}};
    for (auto [dx, want] : cases) {
        p->motion.pos.x = player::start_pos.x + dx;
        EXPECT_EQ(p->getDistance(), want) << dx;
    }
    // The way back from a score: 100 tenths are 10 units past the start.
    EXPECT_FLOAT_EQ(p->xFromScore(100), player::start_pos.x + 10);
}

TEST_F(PlayerScene, AStatusEndsWhenItsTimerLandsExactlyOnZero) {
    // 0.015625 is 1/64, which a float holds exactly, so four frames take the timer to precisely 0.
    // With 1/60 rounding could leave it slightly to one side and the exact case would go untested.
    App::instance().mutableOptions().frameTime = 0.015625f;
    p->status = playerStatus::magnet;
    p->powerUp.statusTime = 0.015625f * 4;
    for (int i = 0; i < 6; ++i) frame(false);
    EXPECT_EQ(p->status, playerStatus::normal);
    EXPECT_EQ(p->powerUp.statusTime, -1);
    // App is a single shared instance, so the frame time is put back for the tests that follow.
    App::instance().mutableOptions().frameTime = 1.0f / 60;
}

TEST(CameraClasses, AspectClassesAndTheirDeviceValues) {
    // 16:9 is about 1.78 and 4:3 about 1.33. The values 1.45 and 1.4 lie between the named shapes
    // and pin down that the middle class reaches down at least to 1.4.
    EXPECT_EQ(ratioTypeOf(16.0f / 9.0f), ratioTypes::iPhone5);
    EXPECT_EQ(ratioTypeOf(1.5f), ratioTypes::iPhone4);
    EXPECT_EQ(ratioTypeOf(1.45f), ratioTypes::iPhone4);
    EXPECT_EQ(ratioTypeOf(1.4f), ratioTypes::iPhone4);
    EXPECT_EQ(ratioTypeOf(4.0f / 3.0f), ratioTypes::iPad);
}

class CameraScene : public PlayerScene {
protected:
    // Left empty so that each test can pick its own screen size. Until a test calls load(), p, cam
    // and input are null.
    void SetUp() override {}
};

TEST_F(CameraScene, DeviceValuesPerScreen) {
    struct Case {
        int w, h;
        ratioTypes type;
        float goldX, startZ, startY;
    };
    const Case cases[] = {{1920, 1080, ratioTypes::iPhone5, 1.05f, -1.7320508f, 1},
                          {960, 640, ratioTypes::iPhone4, 0.9f, -1.7320508f, 1},
                          {1024, 768, ratioTypes::iPad, 0.65f, -2.5980761f, 1.5f}};
    for (const auto& c : cases) {
        // Rebuilds the whole scene for the new screen and points cam at the new camera, so no
        // pointer from an earlier round may be kept.
        load(c.w, c.h);
        EXPECT_EQ(cam->ratioType, c.type);
        EXPECT_FLOAT_EQ(cam->goldX, c.goldX);
        EXPECT_FLOAT_EQ(cam->startZ, c.startZ);
        EXPECT_NEAR(cam->startY, c.startY, 1e-6f);
        EXPECT_NEAR(cam->deviceWidnessFactor, float(c.w) / float(c.h) / 1.775f, 1e-6f);
    }
}

TEST_F(CameraScene, ZoomTargetBacksOffWithHeightUpToItsLimit) {
    load(960, 640);  // iPhone4
    // Above height 1 the target backs off by 0.8 per unit: at 2.5 that is 1.5 × 0.8 = 1.2 behind
    // the start. At 3.5 it would be -3.73, so the limit of -3.5 applies.
    const std::pair<float, float> cases[] = {{1.0f, -1.7320508f}, {2.5f, -2.9320508f}, {3.5f, -3.5f}};
    for (auto [y, want] : cases) {
        p->motion.pos.y = y;
        // posZ carries over from case to case and covers 30% of the remaining way per call, so it
        // is read afresh each time.
        float before = cam->posZ;
        cam->updateToPlayer();
        EXPECT_NEAR(cam->targetZ, want, 1e-5f) << y;
        EXPECT_NEAR(cam->posZ, before + (want - before) * 0.3f, 1e-5f) << y;
    }
}

TEST_F(CameraScene, AShakeLastsTwelveAndAHalfFrames) {
    load(1136, 640);
    cam->shake(0.2f);
    int frames = 0;
    float lowest = 0;
    // A shakeT of -1 means no shake is running; the limit of 100 keeps a shake that does not end
    // from hanging the test.
    while (cam->shakeT != -1 && frames < 100) {
        cam->updateToPlayer();
        ++frames;
        // Skipped once the shake is over, because -1 is a marker and not a place on the curve.
        if (cam->shakeT != -1) lowest = std::min(lowest, cam->shakeCurve.evaluate(cam->shakeT) * 0.2f);
    }
    EXPECT_EQ(frames, 13);  // 0.08 a frame: past 1 on the 13th step
    // The curve is sampled only every 0.08, which can step past its lowest point, hence the wide
    // tolerance.
    EXPECT_NEAR(lowest, -0.2f, 0.03f);
}

TEST_F(CameraScene, VisibleRectangleFollowsTheBallAndNeverShowsBelowTheFloor) {
    load(1136, 640);
    p->motion.pos = {5, 0.15f};
    // Updates the camera alone, without running a frame, so the ball stays exactly where it was
    // put.
    cam->update();
    float h = cam->halfHeight();
    EXPECT_NEAR(cam->pos.x, 5 + cam->goldX * h, 1e-4f);
    EXPECT_NEAR(cam->botY, 0, 1e-5f);
    EXPECT_NEAR(cam->rightX - cam->leftX, 2 * cam->ratio * h, 1e-4f);
}

}  // namespace
