// Course streaming: which piece comes next, where it begins, which parts are laid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "course/sceneController.hpp"
#include "courseStandIns.hpp"
#include "platform/Build.hpp"
#include "platform/Random.hpp"
#include "platform/Trace.hpp"

using namespace course;

namespace {

// Piece lengths tell the buckets apart: bucket b is 10 + b long.
const std::string levels =
    "start:0:0:10:0:7:block_0_0_2 block_6_0_2 \n"
    "slow:0:0:10:0:0:block_0_0_2 \n"
    "mid:0:0:11:0:1:block_0_0_2 \n"
    "fast:0:0:12:0:2:block_0_0_2 \n"
    "copter:0:0:18:0:8:block_0_0_2 \n"
    "metal:0:0:19:0:9:block_0_0_2 \n"
    "magnet:0:0:20:0:10:block_0_0_2 \n"
    // Buckets 3 to 6 are never drawn; they hold the encounters the tests lay by hand.
    "monsters15:0:0:30:0:3:monster_0_0_0 monster_15_0_1 \n"
    "monsters20:0:0:30:0:3:monster_0_0_0 monster_20_0_1 \n"
    "followers:0:0:30:0:3:monster_0_0_3 monster_5_0_3_0 \n"
    "spikes:0:0:30:0:3:spikes_0_0_1_0 monster_10_0_0 \n"
    "cannons:0:0:30:0:4:cannon_0_0 \n"
    "magnets:0:0:30:0:5:item_0_0_0 item_10_0_0_5 item_12_0_5 \n"
    "landing:0:0:10:0:6:block_0_0_0 monster_2_0_0 monster_3_0_3 spikes_4_0_1_0 item_5_0_0 item_6_0_5 \n";

// Plain sums stand in for the flight arcs so that landing points can be worked out by hand. At
// height 0 a shot hits at time 2 and so at x 102, and a revive from x 300 comes down at 350.
struct cannonStandIn : courseCannon {
    float whenHits(float y) const override { return 2 + y; }
    platform::Vec2 getShootPos(float t) const override { return {100 + t, 0}; }
    platform::Vec2 reviveHitPosition(platform::Vec2 start, float y) const override { return {start.x + 50 + y, y}; }
};

// The order in SetUp matters: pool objects exist before awakeAll, and the level text is set before
// createCollections reads it. Speed 4 gives a lead gap of 2 and target speed 2 selects bucket 0,
// the values most tests count on. The course is still paused afterwards, so tests that call
// UpdatePublic to lay pieces first call unPause.
struct streamingFixture : ::testing::Test {
    platform::Scene scene{"course"};
    coursetest::standInPlayer* player = nullptr;
    coursetest::standInCamera* cam = nullptr;
    sceneController* course = nullptr;

    void SetUp() override {
        platform::Build::setDev(false);
        platform::Random::seed(3);
        player = &scene.createObject("player").addComponent<coursetest::standInPlayer>();
        cam = &scene.createObject("camera").addComponent<coursetest::standInCamera>();
        course = &scene.createObject("course").addComponent<sceneController>();
        for (int t = 0; t < collectionTypeCount; ++t)
            coursetest::addPoolObjects(scene, static_cast<collectionType>(t), 6);
        scene.awakeAll();
        course->useLevelText(levels, "test.txt");
        course->createCollections();
        ASSERT_TRUE(course->loadError().empty()) << course->loadError();
        player->speedEvaluated = 4;
        player->speedTargetEvaluated = 2;
        course->startLevel();
    }
    // The development switch is static and outlives the scene, so it is put back for whichever
    // test runs next.
    void TearDown() override { platform::Build::setDev(false); }

    piece& named(const std::string& name) {
        for (auto& p : course->levelCatalogue()->pieceStore)
            if (p->name == name) return *p;
        // The function returns a reference and has no null to give back, so a misspelt name ends
        // the test with a clear message.
        throw std::runtime_error("no piece " + name);
    }
    // Pending parts of one kind, by course x.
    std::vector<float> pendingX(collectionType t) const {
        std::vector<float> xs;
        const auto& l = course->placeHolderCollection;
        for (int i = 0; i < l.currentObjectsLength; ++i) {
            // Goes through currentObjects rather than the slots directly, because a freed slot is
            // not pending. The positions come out in pending order and are not sorted.
            const placeHolder& h = l.objects[l.currentObjects[i]];
            if (h.part->collectionType == t) xs.push_back(h.globalPos.x);
        }
        return xs;
    }
    // Lays the next ground piece after the first; returns its length.
    float nextPieceLength() {
        // Marks the opening piece as done; otherwise the call would draw from bucket 7 whatever
        // the speed.
        course->alreadyAddedFirstFloor = true;
        const float before = course->currentRightPoint;
        course->addNewPiece(nullptr, false);
        // Taking off half the speed removes the lead gap. This holds for speeds from 1 up; below
        // that the gap is random and the result would not be the piece's length.
        return course->currentRightPoint - before - player->speedEvaluated * 0.5f;
    }
};

}  // namespace

// UpdatePublic is called while the course is paused, and the front has to stay at 0.
TEST_F(streamingFixture, CreatingTheCollectionsLeavesTheCoursePaused) {
    EXPECT_TRUE(course->pause_bool);
    EXPECT_TRUE(course->collectionsCreated);
    EXPECT_EQ(player->pauses, 1);
    EXPECT_EQ(course->collection(blocks_C).getArrayLength(), 6);
    EXPECT_EQ(course->placeHolderCollection.allObjectsLength, 12);  // twice the 6-part landing line
    course->UpdatePublic();
    EXPECT_FLOAT_EQ(course->currentRightPoint, 0);
}

// The opening piece is 10 long and starts at 0, so the front moves to exactly 10. With the view's
// edge at 0.5, the block at 0 is converted while the one at 6 has to wait.
TEST_F(streamingFixture, FirstPieceComesFromBucket7AtTheFrontWithoutLeadGap) {
    course->unPause();
    cam->rightX = 0.5f;
    course->UpdatePublic();
    EXPECT_FLOAT_EQ(course->currentRightPoint, 10);
    // The block at 0 came into view at once; the one at 6 is pending.
    ASSERT_EQ(course->collection(blocks_C).currentObjectsLength, 1);
    EXPECT_FLOAT_EQ(course->collection(blocks_C).getCurrentObject(0)->pos.x, 0);
    EXPECT_EQ(course->collection(blocks_C).getCurrentObject(0)->parentPieceId, named("start").id);
    EXPECT_EQ(pendingX(blocks_C), std::vector<float>{6});

    // The next piece begins one lead gap (speed 4 x 0.5) after the front.
    cam->rightX = 10.5f;
    course->UpdatePublic();
    // The edge at 10.5 has passed the front at 10, so a bucket 0 piece is laid from 12 to 22.
    EXPECT_FLOAT_EQ(course->currentRightPoint, 10 + 2 + 10);
}

// The edge is nearly a thousand units ahead, yet each update adds one piece: up to 10, then 2 of
// gap and 10 of piece up to 22. Catching up is spread over frames.
TEST_F(streamingFixture, OneGroundPiecePerFrameEvenFarBehind) {
    course->unPause();
    cam->rightX = 1000;
    course->UpdatePublic();
    EXPECT_FLOAT_EQ(course->currentRightPoint, 10);
    course->UpdatePublic();
    EXPECT_FLOAT_EQ(course->currentRightPoint, 22);
}

// The values set after the pause would each cause work in a running course: copter status an air
// piece, a left edge of 100 the release of the block at 0, and a right edge of 200 a new piece and
// the conversion of the block at 6.
TEST_F(streamingFixture, PausedCourseNeitherLaysNorConvertsNorReleases) {
    course->unPause();
    cam->rightX = 0.5f;
    course->UpdatePublic();
    course->pause();
    player->status = playerStatus::copter;
    cam->leftX = 100;
    cam->rightX = 200;
    course->UpdatePublic();
    EXPECT_FLOAT_EQ(course->currentRightPoint, 10);
    EXPECT_FLOAT_EQ(course->currentRightPointAir, 0);
    EXPECT_EQ(course->collection(blocks_C).currentObjectsLength, 1);
    EXPECT_EQ(pendingX(blocks_C).size(), 1u);
}

// From speed 1 upward the gap is half the speed, so 4 gives 2 and 1 gives 0.5. Below 1 it is drawn
// between 1 and 1.5, so slowing to 0.9 widens the gap instead of shrinking it to 0.45.
TEST_F(streamingFixture, LeadGapFollowsTheSpeed) {
    course->alreadyAddedFirstFloor = true;
    struct Case {
        float speed, low, high;
    };
    for (Case c : {Case{4, 2, 2}, Case{1, 0.5f, 0.5f}, Case{0.9f, 1, 1.5f}, Case{0, 1, 1.5f}}) {
        player->speedEvaluated = c.speed;
        // Repeated so that the random gap is sampled many times; for the two higher speeds low
        // equals high and each round must match.
        for (int i = 0; i < 20; ++i) {
            const float before = course->currentRightPoint;
            course->addNewPiece(nullptr, false);
            const float gap = course->currentRightPoint - before - 10;  // bucket 0 piece
            EXPECT_GE(gap, c.low - 1e-4f) << c.speed;
            EXPECT_LE(gap, c.high + 1e-4f) << c.speed;
        }
    }
}

// The borders belong to the faster bucket: 2.8 already gives bucket 1 and 3.8 bucket 2. The
// power-up rows use target 2, which alone would give length 10, so their lengths show that the
// status takes precedence.
TEST_F(streamingFixture, BucketByTargetSpeedAndPowerUp) {
    struct Case {
        playerStatus status;
        float target;
        float length;  // identifies the bucket
    };
    const Case cases[] = {
        {playerStatus::normal, 2.79f, 10}, {playerStatus::normal, 2.8f, 11}, {playerStatus::normal, 3.79f, 11},
        {playerStatus::normal, 3.8f, 12},  {playerStatus::copter, 2, 18},    {playerStatus::metal, 2, 19},
        {playerStatus::magnet, 2, 20},
    };
    for (const auto& c : cases) {
        // Each of these flags makes its power-up piece appear once. Clearing them gives each row a
        // fresh start.
        course->alreadyAddedCopterPiece = course->alreadyAddedMetalPiece = course->alreadyAddedMagnetPiece = false;
        player->status = c.status;
        player->speedTargetEvaluated = c.target;
        EXPECT_FLOAT_EQ(nextPieceLength(), c.length) << c.target << " status " << static_cast<int>(c.status);
    }
    // The power-up piece comes once; then the speed bucket again.
    player->status = playerStatus::magnet;
    player->speedTargetEvaluated = 2;
    // The last row has set the magnet flag, so the same status now falls through to bucket 0 and
    // its length of 10.
    EXPECT_FLOAT_EQ(nextPieceLength(), 10);
    EXPECT_TRUE(course->alreadyAddedMagnetPiece);
}

TEST_F(streamingFixture, OnlyBuiltPiecesStretchAboveTargetSpeed2_5) {
    piece& air = *course->puzzleCollection(11).pieces[0];
    for (auto [target, factor] : {std::pair{2.4f, 1.0f}, std::pair{2.5f, 1.0f}, std::pair{3.0f, 1.2f}}) {
        player->speedTargetEvaluated = target;
        EXPECT_FLOAT_EQ(course->stretchFor(air), factor) << target;
        EXPECT_FLOAT_EQ(course->stretchFor(named("slow")), 1);
    }
    player->speedTargetEvaluated = 3;
    const float end = course->pieceToPlaceHolders(air, 50, course->stretchFor(air));
    // The length is stretched as well as the positions: 13.2 × 1.2 = 15.84, so the piece ends at
    // 65.84. The second coin column, at 2.2 in the piece, lands at 52.64.
    EXPECT_FLOAT_EQ(end, 50 + 13.2f * 1.2f);
    const auto xs = pendingX(coinCols);
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_FLOAT_EQ(xs[1], 50 + 2.2f * 1.2f);
    EXPECT_FLOAT_EQ(air.part(1).piecesPositionStretch, 1.2f);
}

// Air pieces have a front of their own, and the start is taken from the camera's right edge: 0.5,
// plus 0.75 seconds at speed 4, plus the length of 13.2 gives 16.7. Target speed 2 keeps the piece
// unstretched.
TEST_F(streamingFixture, CopterLaysAirPiecesAheadOfTheCamera) {
    course->unPause();
    player->status = playerStatus::copter;
    player->speedTargetEvaluated = 2;
    cam->rightX = 0.5f;
    course->UpdatePublic();
    EXPECT_FLOAT_EQ(course->currentRightPointAir, 0.5f + 4 * 0.75f + 13.2f);
    const float air = course->currentRightPointAir;
    course->UpdatePublic();  // still left of the air front: no second air piece
    EXPECT_FLOAT_EQ(course->currentRightPointAir, air);
}

// Laying a monster or spikes at x moves the limit to x + 20, and a monster before the limit is
// dropped. After one at 100, the monster at 115 fails against 120, while one at exactly 120 is
// laid and moves the limit to 140. Metal status waives the check but still moves the limit, to
// 135.
TEST_F(streamingFixture, MonstersAndSpikesKeepTheirDistanceUnlessMetal) {
    struct Case {
        const char* piece;
        playerStatus status;
        size_t monstersLaid;
        float limit;
    };
    // Laid from x 100; the monster limit starts at 20.
    const Case cases[] = {
        {"monsters15", playerStatus::normal, 1, 120},
        {"monsters15", playerStatus::metal, 2, 135},
        {"monsters20", playerStatus::normal, 2, 140},
        {"spikes", playerStatus::normal, 0, 120},     // the monster 10 after the spikes is dropped
        {"followers", playerStatus::normal, 2, 125},  // led by monsterD: no distance needed
    };
    for (const auto& c : cases) {
        // Starts each row with no pending parts and the initial limit, so one row's monsters do
        // not hold back the next.
        course->startLevel();
        player->status = c.status;
        course->pieceToPlaceHolders(named(c.piece), 100, 1);
        EXPECT_EQ(pendingX(monsters).size(), c.monstersLaid) << c.piece;
        EXPECT_FLOAT_EQ(course->nextMonsterPositionLimit, c.limit) << c.piece;
    }
}

// A cannon at 100 is refused while the limit is 100.01 and becomes possible at exactly 100. Being
// possible is not enough, as chance then decides; if it is laid, the limit moves 75 on to 175.
TEST_F(streamingFixture, CannonsAreAtLeast75ApartAndOnACoinToss) {
    int laid = 0;
    for (int i = 0; i < 60; ++i) {
        // Empties the list each round, so pendingX sees this round's cannon alone and the 12 slots
        // do not fill up.
        course->placeHolderCollection.reset();
        course->nextCannonPositionLimit = 100.01f;
        course->pieceToPlaceHolders(named("cannons"), 100, 1);
        EXPECT_TRUE(pendingX(cannons).empty());
        course->nextCannonPositionLimit = 100;
        course->pieceToPlaceHolders(named("cannons"), 100, 1);
        if (!pendingX(cannons).empty()) {
            ++laid;
            EXPECT_FLOAT_EQ(course->nextCannonPositionLimit, 175);
        }
    }
    // An even chance over 60 rounds averages 30, so these wide bounds only rule out a cannon that
    // is nearly always or hardly ever laid.
    EXPECT_GT(laid, 10);
    EXPECT_LT(laid, 50);
}

// The distance rule holds at health 3 and is waived at 2, where both magnets are laid. With copter
// status both are dropped even at health 2. The coin is laid in all three rows, since the rule
// applies to items led by a magnet.
TEST_F(streamingFixture, MagnetLedItemsNeedDistanceAtFullHealth) {
    struct Case {
        int health;
        playerStatus status;
        size_t itemsLaid;
    };
    // Items at 100 (magnet), 110 (magnet first), 112 (coin); the item limit starts at 15.
    const Case cases[] = {
        {3, playerStatus::normal, 2},  // the second magnet is 10 after the first
        {2, playerStatus::normal, 3},
        {2, playerStatus::copter, 1},  // only the coin
    };
    for (const auto& c : cases) {
        course->startLevel();
        player->health = c.health;
        player->status = c.status;
        course->pieceToPlaceHolders(named("magnets"), 100, 1);
        // Six item objects exist per pool, but nothing is converted here, so the pending list
        // alone shows what was accepted.
        EXPECT_EQ(pendingX(items).size(), c.itemsLaid) << c.health;
    }
}

// The opening piece is laid first, so a later addNewPiece draws by target speed rather than from
// bucket 7. The hazard piece holds a monster, a following monster, spikes, a magnet and a coin,
// which lets one piece show what is filtered and what is kept.
TEST_F(streamingFixture, LandingPieceAndTheNextCarryNoHazards) {
    course->unPause();
    cam->rightX = 0.5f;
    course->UpdatePublic();
    // Make the landing bucket hold the hazard piece only.
    puzzle& landing = course->puzzleCollection(0);
    // Assigned through the reference, so the course's own bucket is replaced. A size of one makes
    // the draw certain.
    landing = puzzle(1);
    landing.addPiece(&named("landing"));
    player->radius = 0.15f;
    cannonStandIn cannon;
    // The second argument separates a shot from a revive: false takes the landing point from the
    // cannon passed in, true from the revive data.
    course->setCannonPiece(&cannon, false);
    // Lands at the shot's x at the piece's entry height: 100 + 2 + 0, minus two radii.
    EXPECT_FLOAT_EQ(course->currentRightPoint, 101.7f + 10);
    EXPECT_TRUE(course->noMonsterForNextPiece);
    auto check = [&](const char* which) {
        EXPECT_EQ(pendingX(monsters).size(), 1u) << which;  // the follower only
        EXPECT_TRUE(pendingX(spikess).empty()) << which;
        EXPECT_EQ(pendingX(items).size(), 1u) << which;  // the coin only
        // The block has to be there, or a piece that was never laid would satisfy the check for
        // spikes as well.
        EXPECT_EQ(pendingX(blocks_A).size(), 1u) << which;
    };
    check("landing piece");
    // Clears the landing piece's parts so that the second check counts the next piece alone.
    // Target speed 2 draws from bucket 0 again, so the same hazard piece is filtered a second
    // time.
    course->placeHolderCollection.removeAllObjects();
    course->addNewPiece(nullptr, false);
    check("piece after it");
    // The flag covers one piece after the landing and is used up by it; the piece after that may
    // carry hazards again.
    EXPECT_FALSE(course->noMonsterForNextPiece);

    // A revive without cannon code lands where the revive starts; with a
    // cannon to ask, where the revive arc comes down to the piece's entry.
    player->reviveStartPos = {300, 2};
    ASSERT_EQ(course->reviveArc, nullptr);
    course->setCannonPiece(nullptr, true);
    // The revive starts at 300, two radii of 0.15 are taken off, and the piece adds 10, which puts
    // the front at 309.7.
    EXPECT_FLOAT_EQ(course->currentRightPoint, 300 - 0.3f + 10);
    course->placeHolderCollection.removeAllObjects();
    // A plain pointer to a local object, so the course may use it only while this test body is
    // running.
    course->reviveArc = &cannon;
    course->setCannonPiece(nullptr, true);
    // The arc comes down 50 further on at entry height 0, so the same sum starts from 350 and
    // gives 359.7.
    EXPECT_FLOAT_EQ(course->currentRightPoint, 350 - 0.3f + 10);
}

// The front had reached 10, but with the block at 6 removed nothing is left beyond the block that
// was already made. The front falls back to that block's right edge at 1, so the next piece
// follows on from there without a long hole.
TEST_F(streamingFixture, RemovingWhatLiesAheadPullsTheFrontBack) {
    course->unPause();
    cam->rightX = 0.5f;
    course->UpdatePublic();  // block at 0 made, right edge 1
    ASSERT_FALSE(pendingX(blocks_C).empty());
    course->removeNextPlaceHolders();
    EXPECT_TRUE(pendingX(blocks_C).empty());
    EXPECT_FLOAT_EQ(course->currentRightPoint, 1);
}

// With development off, the monster at 115 would be dropped for standing within 20 of the first,
// and the cannon at 100 for being short of its limit of 1000. Here both are laid.
TEST_F(streamingFixture, DevelopmentBuildsLayEveryPart) {
    platform::Build::setDev(true);
    // SetUp built the course with development off, so the flags held by the course and its pending
    // list are set by hand along with the switch.
    course->isDebugBuild = true;
    course->placeHolderCollection.isDebugBuild = true;
    course->startLevel();
    course->pieceToPlaceHolders(named("monsters15"), 100, 1);
    course->nextCannonPositionLimit = 1000;
    course->pieceToPlaceHolders(named("cannons"), 100, 1);
    EXPECT_EQ(pendingX(monsters).size(), 2u);
    EXPECT_EQ(pendingX(cannons).size(), 1u);
    EXPECT_EQ(course->placeHolderCollection.lastAddedObject->parentPieceName, "cannons");
}

// Frame 1 lays the opening piece and converts its block at 0. Frame 2 moves the view to 5 to 6.5:
// that block, ending at 1, is released and the one at 6 comes in. The front at 10 is still ahead,
// so no second piece is needed.
TEST_F(streamingFixture, TraceRecordsPiecesConversionsAndReleases) {
    const std::string file = ::testing::TempDir() + "course_trace_" + std::to_string(::getpid()) + ".jsonl";
    ASSERT_TRUE(platform::Trace::open(file));
    course->unPause();
    cam->rightX = 0.5f;
    course->UpdatePublic();
    platform::Trace::endFrame(1, "course");
    cam->leftX = 5;
    cam->rightX = 6.5f;
    course->UpdatePublic();
    platform::Trace::endFrame(2, "course");
    // Closed before reading, so both frames are in the file.
    platform::Trace::close();

    std::ifstream in(file);
    std::vector<nlohmann::json> events, fronts;
    for (std::string line; std::getline(in, line);) {
        const auto frame = nlohmann::json::parse(line);
        // Events from both frames go into one list in order, which is why the first two entries
        // can be checked by index: the piece, then the conversion that follows from it.
        for (const auto& e : frame["events"]) events.push_back(e);
        fronts.push_back(frame["course"]["front"]);
    }
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_EQ(fronts[0], 10);
    std::remove(file.c_str());
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["type"], "piece");
    EXPECT_EQ(events[0]["bucket"], 7);
    EXPECT_EQ(events[0]["name"], "start");
    EXPECT_EQ(events[0]["x"], 0);
    EXPECT_EQ(events[0]["stretch"], 1);
    EXPECT_EQ(events[1]["type"], "convert");
    EXPECT_EQ(events[1]["pool"], "blocks_C");
    bool released = false, convertedSecond = false;
    // The later events are searched for rather than indexed, so the test does not fix the order of
    // release and conversion within a frame.
    for (auto& e : events) {
        if (e["type"] == "release" && e["pool"] == "blocks_C" && e["x"] == 0) released = true;
        if (e["type"] == "convert" && e["x"] == 6) convertedSecond = true;
    }
    EXPECT_TRUE(released);
    EXPECT_TRUE(convertedSecond);
}

TEST(Streaming, FormatErrorLeavesTheCourseIdleWithTheMessage) {
    platform::Scene scene{"bad"};
    auto* player = &scene.createObject("player").addComponent<coursetest::standInPlayer>();
    auto* cam = &scene.createObject("camera").addComponent<coursetest::standInCamera>();
    auto* course = &scene.createObject("course").addComponent<sceneController>();
    scene.awakeAll();
    course->useLevelText("a:0:0:1:0:0:block_0_0_0 \nb:0:0\n", "broken.txt");
    course->createCollections();
    // rfind with position 0 can only match at the very start, so this tests for the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(course->loadError().rfind("broken.txt:2: ", 0), 0u) << course->loadError();
    course->unPause();
    course->startLevel();
    cam->rightX = 100;
    course->UpdatePublic();
    // A working course would lay a piece with the view's edge at 100. The front stays at 0 even
    // after unPause and startLevel, so neither call brings a failed course to life.
    EXPECT_FLOAT_EQ(course->currentRightPoint, 0);
    (void)player;
}
