// The cannon and the player's ride on their own: the arcs, placement, the
// mouth, the camera test, and the capture, pull and shot rules on a player
// record that is never stepped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "course/partRecords.hpp"
#include "objects/cannon.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "player/player.hpp"
#include "player/playerCannon.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieClip.hpp"
#include "sprites/movieLibrary.hpp"

namespace {

using game::cannon;
using platform::Vec2;

struct Camera : course::courseCamera {};

// Builds one placed and shown cannon with its sprite library, a camera and a player record for
// each test. Since nothing steps the player, the tests set its timers, position and frame time by
// hand and call the ride functions directly.
class Cannons : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging and the asset directory are global settings, so TearDown puts them back
        // for the tests that follow.
        platform::Log::setQuiet(true);
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        platform::Time::reset();
        p = &scene.createObject("player").addComponent<game::player>();  // record only: never stepped
        p->fillBallTables();
        p->setRadius(1, false);
        lib = &scene.createObject("library").addComponent<game::movieLibrary>();
        // A fatal failure here keeps the test body from running, so no test goes on with c still
        // null.
        ASSERT_TRUE(lib->loadFromFile(game::cannonLibraryName));
        auto& obj = scene.createObject("cannon");
        obj.addComponent<platform::MeshRenderer>();
        auto& m = obj.addComponent<game::movie>();
        m.library = lib;
        c = &obj.addComponent<cannon>();
        c->cameraFollow = &camera;
        c->player = p;
        c->ensureCreated();
        // Placed with its foot at (10, 0.45): the middle lies half a height above, at about (10,
        // 0.8), and the mouth at about (9.8, 0.6). The positions in the tests below follow from
        // these.
        c->enable(part, {10, 0.45f});
        c->show();
    }
    void TearDown() override {
        platform::Resources::setAssetDir({});
        platform::Log::setQuiet(false);
    }

    platform::Scene scene{"cannons"};
    Camera camera;
    // The three pointers refer to components created through the scene; nothing here deletes them.
    game::player* p = nullptr;
    game::movieLibrary* lib = nullptr;
    cannon* c = nullptr;
    course::cannonPart part{{0, 0}};
};

TEST_F(Cannons, StandsOnThePartsPointWithItsMouthLowLeftAndTheFirstFrameStill) {
    // The canvas of "cannon_ani" is 0.7 x 0.7 units.
    EXPECT_NEAR(cannon::halfSize.x, 0.35f, 1e-4f);
    EXPECT_NEAR(cannon::halfSize.y, 0.35f, 1e-4f);
    EXPECT_FLOAT_EQ(c->radius, cannon::halfSize.x);
    // The course keeps its own half width for laying parts, which has to agree with the size of
    // the sprite.
    EXPECT_FLOAT_EQ(course::partSizes::cannonHalfWidth, cannon::halfSize.x);
    EXPECT_FLOAT_EQ(part.getLeftPoint(), -cannon::halfSize.x);
    EXPECT_EQ(c->pos, Vec2(10, 0.45f + cannon::halfSize.y));
    EXPECT_NEAR(c->touchPos.x, 9.8f, 1e-5f);
    EXPECT_NEAR(c->touchPos.y, c->pos.y - 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(c->botY, 0.45f);
    EXPECT_FLOAT_EQ(c->topY, 0.45f + 2 * cannon::halfSize.y);
    EXPECT_FLOAT_EQ(c->leftX, 10 - cannon::halfSize.x);
    EXPECT_FLOAT_EQ(c->rightX, 10 + cannon::halfSize.x);
    ASSERT_NE(c->sprite, nullptr);
    EXPECT_EQ(c->sprite->clipId, cannon::clip_cannon);
    EXPECT_EQ(c->sprite->getCurrentClipName(), "cannon_ani");
    EXPECT_EQ(c->sprite->currentPlayMode, game::playMode::still);
    EXPECT_EQ(c->sprite->currentImage, 0);
    EXPECT_TRUE(c->sprite->enabled());
}

TEST_F(Cannons, TheFiringClipBangsThenShootsAndKeepsOneCanvas) {
    ASSERT_GE(cannon::clip_cannon, 0);
    const game::movieClip& clip = lib->clips[size_t(cannon::clip_cannon)];
    // -1 stands for not found and a second match gives -2; either value fails the order checks
    // below.
    int bang = -1, shot = -1;
    for (size_t i = 0; i < clip.eventInts.size(); ++i) {
        if (clip.eventInts[i] == 1) bang = bang < 0 ? int(i) : -2;
        if (clip.eventInts[i] == 2) shot = shot < 0 ? int(i) : -2;
    }
    // Each once, after the first frame (never reported), the bang first; at
    // 30 frames a second every position is shown, so neither is skipped.
    EXPECT_GE(bang, 1);
    EXPECT_GT(shot, bang);
    EXPECT_LT(shot, int(clip.frames.size()) - 1);  // the smoke clears after the shot
    EXPECT_LE(clip.framesPerSeconds, 60);
    // The cannon's size is read from its canvas: every frame has the same one.
    for (size_t f = 0; f < clip.frames.size(); ++f) {
        const platform::Bounds b = c->sprite->getDef(cannon::clip_cannon, int(f)).boundsOrig;
        EXPECT_NEAR(b.size.x, 2 * cannon::halfSize.x, 1e-5f) << f;
        EXPECT_NEAR(b.size.y, 2 * cannon::halfSize.y, 1e-5f) << f;
    }
}

// The offsets fit a start speed of 12 both along and up, with a fall of 5 t²: after 1.2 s the shot
// is 14.4 along and 14.4 - 7.2 = 7.2 up. Three below the cannon it has dropped 10.2 from the apex,
// which takes sqrt(10.2 / 5) = sqrt(2.04) s more.
TEST_F(Cannons, TheShotFollowsItsArcAndComesDownWhereTheCourseIsTold) {
    const Vec2 at = c->pos;
    struct Case {
        const char* what;
        float t;
        Vec2 offset;
    };
    const Case arc[] = {
        {"leaves the cannon", 0, {0, 0}},
        {"apex 7.2 up after 1.2 s", 1.2f, {14.4f, 7.2f}},
        {"back at the cannon's height after 2.4 s", 2.4f, {28.8f, 0}},
        {"three below the cannon", 1.2f + std::sqrt(2.04f), {12 * (1.2f + std::sqrt(2.04f)), -3}},
    };
    for (const Case& k : arc) {
        SCOPED_TRACE(k.what);
        const Vec2 got = c->getShootPos(k.t);
        EXPECT_NEAR(got.x, at.x + k.offset.x, 1e-3f);
        EXPECT_NEAR(got.y, at.y + k.offset.y, 1e-3f);
    }
    struct Hit {
        float dy;  // height asked for, relative to the cannon
        float t;
    };
    // An arc passes most heights twice, and whenHits gives the time on the way down: height 0
    // yields 2.4 and not 0, and height 5 yields 1.2 + sqrt(2.2 / 5), about 1.863.
    for (const Hit h :
         {Hit{0, 2.4f}, Hit{-3, 2.628286f}, Hit{7.2f, 1.2f}, Hit{9, 1.2f}, Hit{5, 1.2f + std::sqrt(0.44f)}}) {
        SCOPED_TRACE(h.dy);
        platform::Log::beginCapture();
        EXPECT_NEAR(c->whenHits(at.y + h.dy), h.t, 1e-3f);
        platform::Log::endCapture();
        // Clamped to the apex: one debug line says so (the apex itself may round either way).
        if (h.dy != 7.2f) {
            EXPECT_EQ(platform::Log::captured().size(), h.dy > 7.2f ? 1u : 0u);
        }
        // Above the apex there is no such time: the apex is the nearest the shot comes.
        EXPECT_NEAR(c->getShootPos(c->whenHits(at.y + h.dy)).y, at.y + std::min(h.dy, 7.2f), 1e-3f);
    }
    EXPECT_NEAR(c->horizontalShotSpeed(), 12, 1e-4f);
    EXPECT_NEAR(game::cannonHorizontalShotSpeed(c), 12, 1e-4f);
    // Without a cannon there is no arc to read the speed from, so a fixed 8 comes back.
    EXPECT_FLOAT_EQ(game::cannonHorizontalShotSpeed(nullptr), 8);
}

TEST_F(Cannons, TheReviveShotFliesItsOwnSteeperArc) {
    struct Case {
        Vec2 start;
        float hitY;
        float dx;  // landing x minus start x
    };
    // 15 units/s at 60 degrees: 7.5 to the right per second, 12.99 up.
    const float up = 15 * std::sin(1.0471976f);
    // A landing at the start height takes 2 * up / 10 = 2.598 s, which is 19.486 along. One unit
    // lower, the time is the later root of up * t - 5 t² = -1, about 2.673 s, so the shot lands
    // about 20.05 along.
    for (const Case& k : {Case{{4, 0}, 0, 7.5f * 2 * up / 10}, Case{{-2, 3}, 3, 7.5f * 2 * up / 10},
                          Case{{0, 0}, -1, 7.5f * (up + std::sqrt(up * up + 20)) / 10}}) {
        SCOPED_TRACE(k.start.x);
        const Vec2 hit = cannon::hitPositionRev(k.start, k.hitY);
        EXPECT_NEAR(hit.x - k.start.x, k.dx, 2e-3f);
        EXPECT_NEAR(hit.y, k.hitY, 2e-3f);
    }
    EXPECT_NEAR(cannon::hitPositionRev({4, 0}, 0).x, 4 + 19.486f, 2e-3f);
    EXPECT_NEAR(cannon::getShootPosRev(1, {0, 0}).y, up - 5, 1e-4f);
    // The course asks any pooled cannon through its own view of cannons.
    const course::courseCannon& asked = *c;
    // The call through the base reference must give the same point as the static function,
    // although this cannon stands somewhere else than the start passed in.
    EXPECT_EQ(asked.reviveHitPosition({4, 0}, 0), cannon::hitPositionRev({4, 0}, 0));
}

// A cannon may only be given up once it is behind the camera and no flight is running, because the
// flight still reads its arc. The camera edges 9.9 and 10.1 lie on either side of its middle at
// 10; at 10.1 its right edge, 10.35, is still ahead of the camera edge.
TEST_F(Cannons, StaysOnTheCourseWhileItsShotIsInTheAir) {
    struct Case {
        const char* what;
        float cameraLeft;
        bool flying;
        bool out;
    };
    const Case cases[] = {
        {"in view", 9.9f, false, false},
        {"in view during a flight", 9.9f, true, false},
        {"left behind during the flight", 10.1f, true, false},
        {"left behind after the landing", 10.1f, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->enable(part, {10, 0.45f});
        camera.leftX = k.cameraLeft;
        p->cannonShootMode = k.flying;
        EXPECT_EQ(c->isOutOfCamera(), k.out);
        EXPECT_EQ(c->isVisible, k.cameraLeft <= c->pos.x);
    }
    // Once behind, the cannon goes with the landing even when the camera is back.
    p->cannonShootMode = true;
    camera.leftX = 10.1f;
    EXPECT_FALSE(c->isOutOfCamera());
    camera.leftX = 0;
    p->cannonShootMode = false;
    // With the camera at 0 the cannon would be in view again, so the answer comes from having been
    // left behind earlier, not from the present camera alone.
    EXPECT_TRUE(c->isOutOfCamera());
}

TEST_F(Cannons, TheMouthTakesInALivingBallThatTouchesIt) {
    // Serves only as a different address for the player to hold; it is never placed or updated.
    cannon other;
    struct Case {
        const char* what;
        Vec2 ball;  // relative to the mouth
        bool dying, dead;
        bool flying;  // out of another cannon
        bool taken;
    };
    // The ball touches the mouth when the distance between their centres is below the sum of the
    // two radii. The cases stay 0.01 off that limit so that rounding can't decide them.
    const float reach = p->radius + 0.25f;
    const Case cases[] = {
        {"just out of reach", {-reach - 0.01f, 0}, false, false, false, false},
        {"just in reach", {-reach + 0.01f, 0}, false, false, false, true},
        {"above the mouth", {0, reach - 0.01f}, false, false, false, true},
        {"in reach while dying", {0, 0}, true, false, false, false},
        {"in reach when swallowed", {0, 0}, false, true, false, false},
        {"flying past out of another cannon", {0, 0}, false, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A capture switches the mouth off and starts the firing clip, so each case needs a cannon
        // placed anew; otherwise the cases after a capture would fail for the wrong reason.
        c->enable(part, {10, 0.45f});
        c->show();
        // A timer of -1 means that no pull or wait is running; a capture sets it to 0, which is
        // what the check below looks for.
        p->cannonRide.cannonTimer = -1;
        p->cannonRide.currentCannon = k.flying ? &other : nullptr;
        p->cannonShootMode = k.flying;
        p->motion.pos = c->touchPos + k.ball;
        p->dying.isDying = k.dying;
        p->dying.isDead = k.dead;
        c->update();
        EXPECT_EQ(p->cannonRide.cannonTimer == 0, k.taken);
        EXPECT_EQ(p->cannonRide.currentCannon == c, k.taken);
        EXPECT_EQ(p->cannonRide.currentCannon == &other, k.flying);
        if (k.taken) {
            EXPECT_EQ(p->cannonRide.cannonStartPos, p->motion.pos);
        }
        EXPECT_EQ(c->sprite->currentPlayMode, k.taken ? game::playMode::once : game::playMode::still);
    }
}

TEST_F(Cannons, OnceItTookTheBallInItsMouthIsOffUntilPlacedAnew) {
    // The engine steps only enabled components.
    auto step = [&] {
        // Calling update directly would get past the disabled state, which is the very thing that
        // keeps the mouth off here.
        if (c->enabled()) c->update();
    };
    p->motion.pos = c->touchPos;
    step();
    ASSERT_EQ(p->cannonRide.currentCannon, c);
    // Reports event 2, the shot, by hand in place of the playing clip.
    c->shootDelegate(*c->sprite, 2, cannon::clip_cannon);
    ASSERT_TRUE(p->cannonShootMode);
    // Hidden and shown by the view, then touched again once the flight is over.
    c->disable();
    c->show();
    p->cannonShootMode = false;
    p->motion.pos = c->touchPos;
    step();
    EXPECT_FLOAT_EQ(p->cannonRide.cannonTimer, -1) << "not held inside for ever";
    // Placed anew, it takes the ball in again.
    c->enable(part, {20, 0.45f});
    c->show();
    p->motion.pos = c->touchPos;
    step();
    EXPECT_EQ(p->cannonRide.cannonTimer, 0);
    EXPECT_EQ(c->sprite->currentPlayMode, game::playMode::once);
}

// While one ride runs, goIntoCannon and shootFromCannon must leave its state alone; a restart
// would move the ball back or begin the arc afresh.
TEST_F(Cannons, ACaptureOrShotWhileAnotherRideRunsIsIgnored) {
    cannon other;
    struct Case {
        const char* what;
        float timer;
        bool flying;
    };
    // The pull lasts 0.1 s, so 0.05 falls within it and 0.3 after it. In flight the timer is back
    // at -1, and only cannonShootMode tells that a ride is on.
    for (const Case& k : {Case{"during the pull", 0.05f, false}, Case{"waiting in the cannon", 0.3f, false},
                          Case{"during the flight", -1, true}}) {
        SCOPED_TRACE(k.what);
        p->cannonRide.currentCannon = c;
        p->cannonRide.cannonTimer = k.timer;
        p->cannonShootMode = k.flying;
        // Differs from the ball's position on purpose: a capture stores that position as the
        // start, so an accepted one would show as (5, 5).
        p->cannonRide.cannonStartPos = {1, 1};
        p->motion.pos = {5, 5};
        game::goIntoCannon(*p, other);
        EXPECT_EQ(p->cannonRide.currentCannon, c);
        EXPECT_FLOAT_EQ(p->cannonRide.cannonTimer, k.timer);
        EXPECT_EQ(p->cannonRide.cannonStartPos, Vec2(1, 1));
    }
    // A second shot during the flight changes nothing of the flight.
    p->cannonShootMode = true;
    p->cannonRide.cannonShootTimer = 0.7f;
    p->cannonRide.cannonTimer = -1;
    p->cannonRide.timeToCannonScream = -1;
    game::shootFromCannon(*p, false);
    // An accepted shot would restart this timer, set the scream delay to 0.1 and disable the
    // cannon; the three checks cover one effect each.
    EXPECT_FLOAT_EQ(p->cannonRide.cannonShootTimer, 0.7f);
    EXPECT_FLOAT_EQ(p->cannonRide.timeToCannonScream, -1);
    EXPECT_TRUE(c->enabled());
}

// Every cannon gets the events of its own clip, so it has to compare itself with the player's
// currentCannon before it shoots. The holder stays set after the shot, since the flight takes its
// arc from there.
TEST_F(Cannons, OnlyTheCannonHoldingTheBallShootsIt) {
    cannon other;
    struct Case {
        const char* what;
        cannon* holder;
        bool shot;
    };
    for (const Case& k : {Case{"this cannon", c, true}, Case{"another cannon", &other, false}}) {
        SCOPED_TRACE(k.what);
        p->cannonShootMode = false;
        p->cannonRide.cannonTimer = 0.3f;
        p->cannonRide.currentCannon = k.holder;
        c->shootDelegate(*c->sprite, 1, cannon::clip_cannon);  // the bang shoots nothing
        EXPECT_FALSE(p->cannonShootMode);
        c->shootDelegate(*c->sprite, 2, cannon::clip_cannon);
        EXPECT_EQ(p->cannonShootMode, k.shot);
        EXPECT_EQ(p->cannonRide.currentCannon, k.holder);
    }
}

TEST_F(Cannons, ThePullDrawsTheBallIntoTheCannonThenItWaitsThere) {
    p->cannonShootMode = false;
    p->cannonRide.cannonTimer = -1;
    const Vec2 start = c->touchPos + Vec2(-0.3f, 0);
    p->motion.pos = start;
    game::goIntoCannon(*p, *c);
    // Frame time is set by hand: 0.025 is a quarter of the 0.1 s pull, so four calls bring the
    // ball to the middle. From (9.5, 0.6) towards (10, 0.8) the first call reaches (9.625, 0.65).
    p->motion.delta = 0.025f;
    struct Step {
        float k;  // share of the way, -1 once the pull is over
    };
    for (const Step s : {Step{0.25f}, Step{0.5f}, Step{0.75f}, Step{1}, Step{-1}, Step{-1}}) {
        SCOPED_TRACE(s.k);
        const Vec2 before = p->motion.pos;
        // The timer moves on before the position is worked out, so the first call already covers a
        // quarter of the way. The call that lands exactly on the full pull time still counts as
        // pulling; later ones return false but keep the timer running.
        const bool pulling = game::advanceCannonPull(*p);
        EXPECT_EQ(pulling, s.k >= 0);
        if (s.k >= 0) {
            EXPECT_NEAR(p->motion.pos.x, start.x + (c->pos.x - start.x) * s.k, 1e-4f);
            EXPECT_NEAR(p->motion.pos.y, start.y + (c->pos.y - start.y) * s.k, 1e-4f);
        } else {
            EXPECT_EQ(p->motion.pos, before);  // waits inside for the shot
        }
    }
    EXPECT_GT(p->cannonRide.cannonTimer, game::player::cannonMaxPullTime);
    EXPECT_FALSE(p->cannonShootMode);
}

TEST_F(Cannons, TheShotStartsTheFlightOnTheCannonsArc) {
    p->motion.pos = c->touchPos;
    game::goIntoCannon(*p, *c);
    // Past the pull time, as if the ball were waiting inside. The fields set next hold values the
    // shot has to change, so that a shot which left them alone would be noticed.
    p->cannonRide.cannonTimer = 0.3f;
    p->motion.onGround = true;
    p->bounce.lockCamera = true;
    p->motion.rotationVelocity = 3;
    game::shootFromCannon(*p, false);
    EXPECT_TRUE(p->cannonShootMode);
    EXPECT_FLOAT_EQ(p->cannonRide.cannonTimer, -1);
    EXPECT_FALSE(c->enabled());  // the mouth reacts no more
    EXPECT_FALSE(p->motion.onGround);
    EXPECT_FALSE(p->bounce.lockCamera);
    EXPECT_FLOAT_EQ(p->motion.rotationVelocity, -50);
    EXPECT_FLOAT_EQ(p->motion.characterRotationPerc, 1);
    EXPECT_FLOAT_EQ(p->cannonRide.timeToCannonScream, 0.1f);
    EXPECT_FLOAT_EQ(p->clips.trailTransparencyT, 0);
    p->motion.delta = 0.1f;
    // 24 steps of 0.1 s make the 2.4 s after which the arc is back at the cannon's height, 28.8
    // further along. The positions can be compared exactly because the flight takes them from
    // getShootPos at its own timer.
    for (int step = 1; step <= 24; ++step) {
        game::cannonFlight(*p);
        EXPECT_EQ(p->motion.pos, c->getShootPos(p->cannonRide.cannonShootTimer)) << step;
    }
    EXPECT_NEAR(p->motion.pos.x, c->pos.x + 28.8f, 1e-3f);
    EXPECT_NEAR(p->motion.pos.y, c->pos.y, 1e-3f);

    // A revive flies from where the ball died, without a cannon.
    p->cannonShootMode = false;
    // With no cannon held, the flight has to use the revive arc from reviveStartPos.
    p->cannonRide.currentCannon = nullptr;
    p->reviveStartPos = {50, 0};
    game::shootFromCannon(*p, true);
    EXPECT_TRUE(p->cannonShootMode);
    game::cannonFlight(*p);
    // The flight timer stood at about 2.4 after the first shot. The revive shot starts it from 0
    // again, so one step gives 0.1 s: 0.75 to the right and about 1.25 up.
    EXPECT_EQ(p->motion.pos, cannon::getShootPosRev(0.1f, {50, 0}));
}

}  // namespace
