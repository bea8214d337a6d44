// A cannon ride in the real main scene, headless, on staged level pieces: the
// ball rolls into a cannon, is pulled in, shot along the cannon's arc with its
// coin trail ahead and lands on the landing piece the course lays for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "course/baseBlock.hpp"
#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/cannon.hpp"
#include "objects/coinCol.hpp"
#include "objects/monster.hpp"
#include "platform/App.hpp"
#include "platform/GameObject.hpp"
#include "platform/NullAudio.hpp"
#include "platform/Renderer.hpp"
#include "platform/Trace.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "sprites/movie.hpp"
#include "support/StagedGame.hpp"

namespace {

using course::playerStatus;
using game::cannon;
using platform::App;
using platform::Vec2;

constexpr float kFloorTop = 0.45f;

/// A 30-long start piece of floor, then pieces 4 long on floors 6.4 long (each
/// overlaps the gap to the next) with a cannon standing on the floor 2 in.
/// Cannons come no closer than 20 to the start and on a coin toss, so one of
/// the first few pieces has one.
std::string cannonCourse() {
    std::string text =
        "start_0:0:0:30:0:7:block_0_0.4_2 block_6.4_0.4_2 block_12.8_0.4_2 block_19.2_0.4_2 "
        "block_25.6_0.4_2 \n";
    for (int bucket : {0, 1, 2, 9, 10})
        text +=
            "floor_" + std::to_string(bucket) + ":0:0:4:0:" + std::to_string(bucket) + ":block_0_0.4_2 cannon_2_0.4 \n";
    return text;
}

int playsOf(const std::string& name, int file = -1) {
    int n = 0;
    for (const auto& play : platform::nullAudio()->plays()) n += play.name == name && (file < 0 || play.file == file);
    return n;
}

/// Coins spin in place, which moves their centre by a hair.
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

bool taken(const course::objectCollection& pool, const course::bObject* o) {
    for (int i = 0; i < pool.currentObjectsLength; ++i)
        if (pool.getCurrentObject(i) == o) return true;
    for (int i = 0; i < pool.invisibleObjectsLength; ++i)
        if (pool.getInvisibleObject(i) == o) return true;
    return false;
}

class CannonRide : public testsupport::StagedGame {
protected:
    void SetUp() override {
        StagedGame::SetUp();
        restart();
    }

    /// A new run on the cannon course.
    void restart() {
        platform::nullAudio()->clearPlays();
        startGame(cannonCourse());
        ASSERT_NE(p, nullptr);
        App::instance().runFrames(1);
        ASSERT_NE(p->sceneController, nullptr);
    }

    course::objectCollection& pool(course::collectionType t) { return p->sceneController->collection(t); }

    /// Runs until the ball is taken into a cannon.
    void rollIntoACannon() {
        for (int f = 0; f < 4000 && p->cannonRide.cannonTimer < 0; ++f) App::instance().runFrames(1);
        ASSERT_GE(p->cannonRide.cannonTimer, 0) << "no cannon met at x " << p->motion.pos.x;
        ASSERT_NE(p->cannonRide.currentCannon, nullptr);
    }

    /// Runs until the shot; false when it does not come within a second.
    bool waitForTheShot() {
        for (int f = 0; f < 60 && !p->cannonShootMode; ++f) App::instance().runFrames(1);
        return p->cannonShootMode;
    }
};

TEST_F(CannonRide, TheBallIsTakenInShotAlongTheArcAndLandsOnTheLandingPiece) {
    rollIntoACannon();
    cannon& c = *p->cannonRide.currentCannon;
    // The cannon stood on the floor and took the ball at its mouth.
    EXPECT_NEAR(c.botY, kFloorTop, 1e-4f);
    const Vec2 d = p->cannonRide.cannonStartPos - c.touchPos;
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), p->radius + c.touchRadius);
    EXPECT_EQ(c.sprite->currentPlayMode, game::playMode::once);

    // Its trail: 11 coins on the arc just after the muzzle, the last one big.
    const course::objectCollection& coins = pool(course::coinCols);
    const game::coinCol* trail = nullptr;
    for (const course::bObject* o : coins.objects) {
        const auto* col = dynamic_cast<const game::coinCol*>(o);
        if (col && taken(coins, col) && col->count == 11 && near(col->collectObjs[0].pos(), c.getShootPos(0.135f)))
            trail = col;
    }
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(near(trail->collectObjs[10].pos(), c.getShootPos(0.1f + 0.035f * 11)));
    EXPECT_EQ(trail->collectObjs[10].type, course::collectType::bigCoin);

    // The pull: along the straight line into the cannon's middle, shrinking away.
    const Vec2 start = p->cannonRide.cannonStartPos;
    float lastScale = 1;
    while (p->cannonRide.cannonTimer <= game::player::cannonMaxPullTime && !p->cannonShootMode) {
        App::instance().runFrames(1);
        if (p->cannonRide.cannonTimer > game::player::cannonMaxPullTime) break;
        const float k = p->cannonRide.cannonTimer / game::player::cannonMaxPullTime;
        EXPECT_NEAR(p->motion.pos.x, start.x + (c.pos.x - start.x) * k, 1e-4f);
        EXPECT_NEAR(p->motion.pos.y, start.y + (c.pos.y - start.y) * k, 1e-4f);
        EXPECT_LT(p->clips.ball->scale, lastScale);
        lastScale = p->clips.ball->scale;
    }
    EXPECT_LT(lastScale, 0.2f);
    // Waiting inside: the mouth keeps touching the ball, which changes nothing.
    const float waited = p->cannonRide.cannonTimer;
    App::instance().runFrames(1);
    EXPECT_FALSE(p->cannonShootMode);
    EXPECT_NEAR(p->cannonRide.cannonTimer, waited + p->motion.delta, 1e-5f);
    EXPECT_EQ(playsOf("cannon"), 0);

    // The bang and then the shot, from the firing clip's events.
    ASSERT_TRUE(waitForTheShot());
    EXPECT_EQ(playsOf("cannon", 0), 1);
    EXPECT_FLOAT_EQ(p->cannonRide.cannonTimer, -1);
    EXPECT_FALSE(c.enabled());
    EXPECT_FLOAT_EQ(p->clips.ball->scale, 1);
    EXPECT_FLOAT_EQ(p->clips.character->scale, 1);

    // In flight the ball follows the arc exactly; the cannon stays taken even
    // once it has left the view, and the scream comes a moment after the shot.
    const float landX = c.getShootPos(c.whenHits(0)).x - 2 * p->radius;
    bool leftBehind = false;
    int frames = 0;
    while (p->cannonShootMode && frames < 400) {
        EXPECT_EQ(p->motion.pos, c.getShootPos(p->cannonRide.cannonShootTimer)) << frames;
        if (p->cameraFollow && c.rightX < p->cameraFollow->leftX) {
            leftBehind = true;
            EXPECT_TRUE(taken(pool(course::cannons), &c));
        }
        if (frames == 12) {
            EXPECT_EQ(playsOf("cannonFlyHigh", int(p->type)), 1);
        }
        App::instance().runFrames(1);
        ++frames;
    }
    EXPECT_TRUE(leftBehind);
    ASSERT_FALSE(p->cannonShootMode) << "still flying at x " << p->motion.pos.x;
    // About 2.4 s in the air: back down at the floor, 28.8 further along.
    EXPECT_NEAR(frames / 60.0f, c.whenHits(kFloorTop + p->radius), 0.05f);

    // Landed on the landing piece, which begins two ball radii before the point
    // where the arc comes down to its entry height.
    ASSERT_NE(p->motion.newBlock, nullptr);
    EXPECT_NEAR(p->motion.newBlock->leftX, landX, 1e-3f);
    EXPECT_TRUE(p->cannonRide.cannonShootPostEffect);
    EXPECT_FLOAT_EQ(p->motion.vel.y, 10);
    EXPECT_GE(playsOf("land"), 1);
    App::instance().runFrames(2);
    EXPECT_FALSE(taken(pool(course::cannons), &c));  // released once the flight is over

    // And rolls on.
    App::instance().runFrames(180);
    EXPECT_FALSE(p->dying.isDying);
    EXPECT_GT(p->motion.pos.x, landX + 4);
}

TEST_F(CannonRide, AFiredCannonStaysOffWhenTheViewHidesAndShowsIt) {
    rollIntoACannon();
    cannon& c = *p->cannonRide.currentCannon;
    ASSERT_TRUE(waitForTheShot());
    ASSERT_FALSE(c.enabled());
    // The flight takes the view up and down again: the pool hides the cannon
    // below it and shows it once it is back in view.
    course::objectCollection& cannons = pool(course::cannons);
    int at = -1;
    for (int i = 0; i < cannons.currentObjectsLength; ++i)
        if (cannons.getCurrentObject(i) == &c) at = i;
    ASSERT_GE(at, 0);
    cannons.hideObject(at);
    ASSERT_EQ(cannons.getInvisibleObject(cannons.invisibleObjectsLength - 1), &c);
    cannons.showObject(cannons.invisibleObjectsLength - 1);
    EXPECT_TRUE(c.gameObject().renderer()->visible());
    EXPECT_TRUE(c.sprite->enabled()) << "the firing clip plays on";
    EXPECT_FALSE(c.enabled()) << "its mouth would take the ball in again, with no shot to come";
    // The ride goes on to its landing.
    for (int f = 0; f < 400 && p->cannonShootMode; ++f) App::instance().runFrames(1);
    EXPECT_FALSE(p->cannonShootMode);
    EXPECT_FLOAT_EQ(p->cannonRide.cannonTimer, -1);
    EXPECT_TRUE(p->cannonRide.cannonShootPostEffect);
}

TEST_F(CannonRide, AStatusItemCaughtInFlightLandsOnTheLandingPieceAndItsPieceFollows) {
    struct Case {
        const char* what;
        course::collectType item;
        playerStatus status;
        bool course::sceneController::*laid;  ///< the status's own piece has been laid
    };
    const Case cases[] = {
        {"a copter", course::collectType::copter, playerStatus::copter,
         &course::sceneController::alreadyAddedCopterPiece},
        {"a metal ball", course::collectType::metal, playerStatus::metal,
         &course::sceneController::alreadyAddedMetalPiece},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (&k != &cases[0]) restart();
        rollIntoACannon();
        cannon& c = *p->cannonRide.currentCannon;
        ASSERT_TRUE(waitForTheShot());
        course::sceneController& course = *p->sceneController;
        const float landX = c.getShootPos(c.whenHits(0)).x - 2 * p->radius;
        const float laidTo = course.currentRightPoint;  // the landing piece's end
        // The item hangs on the arc half a second ahead of the ball.
        const course::itemPart part(c.getShootPos(p->cannonRide.cannonShootTimer + 0.5f), {k.item});
        ASSERT_TRUE(pool(course::items).addObject(part, part.pos));
        int f = 0;
        for (; f < 90 && p->status != k.status; ++f) App::instance().runFrames(1);
        ASSERT_EQ(p->status, k.status) << "caught in flight";
        ASSERT_TRUE(p->cannonShootMode);
        EXPECT_FALSE(course.*k.laid) << "its piece is still to come";
        EXPECT_FLOAT_EQ(course.currentRightPoint, laidTo) << "the landing piece stays pending";

        // The flight ends with the cannon landing, on the landing piece.
        for (; f < 400 && p->cannonShootMode; ++f) App::instance().runFrames(1);
        ASSERT_FALSE(p->cannonShootMode) << "still flying at " << p->motion.pos.x << ", " << p->motion.pos.y;
        ASSERT_NE(p->motion.newBlock, nullptr);
        EXPECT_NEAR(p->motion.newBlock->leftX, landX, 1e-3f);
        EXPECT_TRUE(p->cannonRide.cannonShootPostEffect);
        EXPECT_EQ(p->status, k.status) << "the status goes on after the landing";
        // Then the status's piece follows the landing piece, and the ball lives on.
        for (int g = 0; g < 240 && !(course.*k.laid); ++g) App::instance().runFrames(1);
        EXPECT_TRUE(course.*k.laid);
        App::instance().runFrames(60);
        EXPECT_FALSE(p->dying.isDying);
        EXPECT_GT(p->motion.pos.y, 0);
        EXPECT_EQ(p->status, k.status);
    }
}

TEST_F(CannonRide, AMonsterOnTheArcIsMetAlongTheFlightsOwnStep) {
    // A thrower stands still: its body is two circles, the upper one at its middle.
    struct Case {
        const char* what;
        int frame;     ///< flight frame whose step passes the monster
        float offset;  ///< distance of the upper circle's centre below the middle of that step
        bool stomped;
    };
    const Case cases[] = {
        // The step passes 0.22 above the circle (a touch needs 0.25) while both
        // its ends stay 0.258 away: only a sweep along the step sees it.
        {"coming down, grazing its top: stomped", 138, 0.22f, true},
        {"rising into its middle: hurt", 30, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (&k != &cases[0]) restart();
        rollIntoACannon();
        cannon& c = *p->cannonRide.currentCannon;
        ASSERT_TRUE(waitForTheShot());
        const float dt = p->motion.delta;
        const Vec2 from = c.getShootPos(float(k.frame) * dt), to = c.getShootPos(float(k.frame + 1) * dt);
        const Vec2 step = to - from;
        const Vec2 below = Vec2(step.y, -step.x) / std::sqrt(step.x * step.x + step.y * step.y);
        const Vec2 middle = (from + to) * 0.5f + below * k.offset;
        const course::monsterPart part({middle.x, middle.y - game::monster::halfSizes[course::monsterA].y},
                                       {course::monsterA});
        ASSERT_TRUE(pool(course::monsters).addObject(part, part.pos));
        auto* m = dynamic_cast<game::monster*>(pool(course::monsters).lastAddedObject);
        ASSERT_NE(m, nullptr);
        ASSERT_NEAR(m->pos.y, middle.y, 1e-4f);
        const float end = float(k.frame + 4) * dt;  // before the landing
        for (int f = 0;
             f < 200 && p->cannonShootMode && p->cannonRide.cannonShootTimer < end && m->isDying == 0 && !m->hurtPlayer;
             ++f)
            App::instance().runFrames(1);
        ASSERT_TRUE(p->cannonShootMode);
        EXPECT_EQ(m->isDying == 2, k.stomped) << "met at " << p->cannonRide.cannonShootTimer / dt;
        EXPECT_EQ(m->hurtPlayer, !k.stomped);
        EXPECT_EQ(p->health, k.stomped ? 3 : 2);
    }
}

TEST_F(CannonRide, ThePlayersTraceRowShowsTheRide) {
    const std::string file = ::testing::TempDir() + "cannon_ride_" + std::to_string(::getpid()) + ".jsonl";
    ASSERT_TRUE(platform::Trace::open(file));
    restart();  // the player hands its row to a trace that is open at its creation
    rollIntoACannon();
    ASSERT_TRUE(waitForTheShot());
    for (int f = 0; f < 400 && p->cannonShootMode; ++f) App::instance().runFrames(1);
    platform::Trace::close();
    // Rolling, then pulled in (the timer runs), waiting, flying, landed: in that order.
    std::vector<int> phases;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json row = nlohmann::json::parse(line)["player"];
        if (row.is_null()) continue;
        const float timer = row["cannonTimer"];
        const bool flying = row["cannonShootMode"];
        const int phase = flying ? 2 : timer >= 0 ? 1 : (phases.empty() ? 0 : phases.back() >= 2 ? 3 : 0);
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        if (flying) {
            EXPECT_FLOAT_EQ(timer, -1);
        }
    }
    std::remove(file.c_str());
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CannonRide, ACopterFlightEndsAtTheShotAndACannonLaidDuringItHasNoTrail) {
    // Laid while the copter flies: no coins along the shot.
    struct Case {
        const char* what;
        playerStatus status;
        int trails;
    };
    for (const Case& k : {Case{"normal", playerStatus::normal, 1}, Case{"copter", playerStatus::copter, 0}}) {
        SCOPED_TRACE(k.what);
        const playerStatus was = p->status;
        p->status = k.status;
        const int before = pool(course::coinCols).invisibleObjectsLength + pool(course::coinCols).currentObjectsLength;
        const course::cannonPart part{{0, 0}};
        ASSERT_TRUE(pool(course::cannons).addObject(part, {p->motion.pos.x + 40, kFloorTop}));
        const int after = pool(course::coinCols).invisibleObjectsLength + pool(course::coinCols).currentObjectsLength;
        EXPECT_EQ(after - before, k.trails);
        p->status = was;
        pool(course::cannons).reset();
    }

    rollIntoACannon();
    EXPECT_GT(p->motion.pos.x, 20);
    p->collectItem(course::collectType::copter);
    ASSERT_EQ(p->status, playerStatus::copter);
    ASSERT_TRUE(waitForTheShot());
    EXPECT_EQ(p->status, playerStatus::normal);
}

}  // namespace
