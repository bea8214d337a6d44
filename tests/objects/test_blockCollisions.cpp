// The collision query of ground blocks and air cubes against the real player
// record, with the shipped tile art.
#include <gtest/gtest.h>

#include <cmath>

#include "course/partRecords.hpp"
#include "objects/blockTiles.hpp"
#include "objects/tiledBlock.hpp"
#include "platform/Input.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "player/player.hpp"

namespace {

using platform::Vec2;

// Checks where a ball touches a block, which way it is pushed and which of several blocks wins. A
// test places a block by its top-left corner, sets the player's position by hand and calls the
// block's query. On a hit the query writes contact, normal and block into the player's motion and
// a signed squared distance into its argument, which also serves as the limit to beat. Each block
// remembers from an earlier miss whether the ball was above it, so the order of calls matters:
// first a position outside, then the one under test.
class BlockCollisions : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        p = &scene.createObject("player").addComponent<game::player>();  // record only: never stepped
    }
    // The asset directory is global, so it is reset for whichever tests run next.
    void TearDown() override { platform::Resources::setAssetDir({}); }

    game::tiledBlock& place(game::tiledBlockKind& kind, float width, Vec2 topLeft) {
        auto& obj = scene.createObject("block");
        // The x scale carries the block's width, here set before the block is created and enabled.
        obj.transform().setLocalScale({width, 1, 1});
        obj.addComponent<platform::MeshRenderer>();
        auto& b = obj.addComponent<game::tiledBlock>(kind);
        // Creation comes before enabling because the kind's tile sizes, which the block's edges
        // depend on, are known only once a block of that kind exists.
        b.ensureCreated();
        b.enable(part, topLeft);
        return b;
    }

    /// The query with the ball at `at`, after it was last outside the block at `from`.
    bool query(game::tiledBlock& b, Vec2 from, Vec2 at, float& sqr) {
        // This first call is made for its side effect: being a miss, it lets the block note on
        // which side the ball is. Its own limit variable keeps the caller's value untouched.
        p->motion.pos = from;
        float far = 1000;
        EXPECT_FALSE(b.checkPlayerCollisions(far)) << "the approach point must be outside";
        p->motion.pos = at;
        return b.checkPlayerCollisions(sqr);
    }

    platform::Scene scene{"blocks"};
    game::player* p = nullptr;
    course::blockPart part{{0, 0}, 0};
};

TEST_F(BlockCollisions, ShippedTilesGiveTheBlockSizes) {
    auto& ground = place(game::groundBlockKind, 1.6f, {0, 0});
    auto& cube = place(game::airCubeKind, 0.95f, {3, 1});
    // A placeholder would mean that the tile art was not found, and the sizes below would then say
    // nothing about the real tiles.
    for (const auto& d : game::groundBlockKind.tiles.left) EXPECT_FALSE(d.isPlaceholder) << d.nameForDebug;
    for (const auto& d : game::airCubeKind.tiles.right) EXPECT_FALSE(d.isPlaceholder) << d.nameForDebug;
    EXPECT_GT(game::groundBlockKind.tiles.textureHeight, 0.3f);  // thick enough to read as ground
    // Placed by the top-left corner.
    EXPECT_FLOAT_EQ(ground.leftX, 0);
    EXPECT_FLOAT_EQ(ground.rightX, 1.6f);
    EXPECT_FLOAT_EQ(ground.topY, 0);
    EXPECT_FLOAT_EQ(ground.botY, -game::groundBlockKind.tiles.textureHeight);
    EXPECT_FLOAT_EQ(cube.topY, 1);
    EXPECT_FLOAT_EQ(cube.rightX, 3.95f);
    EXPECT_EQ(cube.transform().position().x, cube.pos.x);
    // The length of the right end tile, the stretch that air cubes let the ball pass through from
    // below.
    EXPECT_GT(cube.rightBorderLength, 0.1f);
}

TEST_F(BlockCollisions, ContactsOfABallAroundAGroundBlock) {
    // Box x 0..1.6, top at 0; ball radius 0.15.
    struct Case {
        const char* what;
        Vec2 from, at;
        bool hit;
        Vec2 contact, normal;
        // Squared distance from the ball's centre to the contact, negative once the centre has
        // sunk below the top.
        float sqr;
    };
    const float top = 0;
    // A hit needs a distance under the radius of 0.15, so resting at exactly 0.15 is a miss. For
    // the corner from the side, (-0.06, 0.08) gives 0.0036 + 0.0064 = 0.01 and the normal (-0.6,
    // 0.8). From above, (-0.1, -0.05) gives 0.0125, negated for the sunk centre, and the normal
    // stays straight up.
    const Case cases[] = {
        {"resting exactly on top: outside", {0.8f, 0.5f}, {0.8f, 0.15f}, false, {}, {}, 0},
        {"from above, just touching the top", {0.8f, 0.5f}, {0.8f, 0.1f}, true, {0.8f, top}, {0, 1}, 0.01f},
        {"from above, sunk below the top", {0.8f, 0.5f}, {0.8f, -0.05f}, true, {0.8f, top}, {0, 1}, -0.0025f},
        {"from above over the corner: still the top", {-0.2f, 0.5f}, {-0.1f, -0.05f}, true, {0, top}, {0, 1}, -0.0125f},
        {"the left face from the side", {-0.5f, -0.2f}, {-0.1f, -0.2f}, true, {0, -0.2f}, {-1, 0}, 0.01f},
        {"the top-left corner from the side", {-0.5f, 0.05f}, {-0.06f, 0.08f}, true, {0, top}, {-0.6f, 0.8f}, 0.01f},
        {"far below: no lower limit, but out of reach", {-1, -2}, {0.8f, -2}, false, {}, {}, 0},
        {"beside the right face, out of reach", {2.5f, -0.2f}, {1.76f, -0.2f}, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // A new block for each case, so no memory of the previous approach carries over.
        auto& b = place(game::groundBlockKind, 1.6f, {0, 0});
        SCOPED_TRACE(c.what);
        float sqr = 1000;
        p->motion.newBlock = nullptr;
        const bool hit = query(b, c.from, c.at, sqr);
        ASSERT_EQ(hit, c.hit);
        if (!hit) {
            // A miss must write nothing: the limit keeps its 1000 and the block stays null,
            // otherwise a later block would be compared with a false contact.
            EXPECT_EQ(sqr, 1000);
            EXPECT_EQ(p->motion.newBlock, nullptr);
            continue;
        }
        EXPECT_NEAR(sqr, c.sqr, 1e-5f);
        EXPECT_NEAR(p->motion.contact.x, c.contact.x, 1e-5f);
        EXPECT_NEAR(p->motion.contact.y, c.contact.y, 1e-5f);
        EXPECT_NEAR(p->motion.groundVector.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(p->motion.groundVector.y, c.normal.y, 1e-4f);
        EXPECT_EQ(p->motion.newBlock, &b);
    }
}

TEST_F(BlockCollisions, RestingOnTopRemembersTheBallCameFromAbove) {
    auto& b = place(game::groundBlockKind, 1.6f, {0, 0});
    float sqr = 1000;
    p->motion.pos = {0.8f, 0.15f};
    EXPECT_FALSE(b.checkPlayerCollisions(sqr));
    EXPECT_TRUE(b.playerIsAbove);
    p->motion.pos = {0.8f, -0.2f};  // a frame later, deep in the top: still pushed up
    // The limit is still 1000 here, because the miss above left it alone.
    EXPECT_TRUE(b.checkPlayerCollisions(sqr));
    EXPECT_EQ(p->motion.groundVector, Vec2(0, 1));
    EXPECT_TRUE(b.playerIsAbove);  // only the near test's failure changes it
}

TEST_F(BlockCollisions, ACentreInsideTheBoxIsPushedOutThroughTheNearestFace) {
    // The ball did not come from above: no direction from the closest point
    // exists, so the face of least penetration gives it.
    struct Case {
        Vec2 at;
        Vec2 contact, normal;
        float depth;
    };
    // The depth is the way to the nearest face: x 0.05 is 0.05 from the left, x 1.5 is 0.1 from
    // the right edge at 1.6, and y -0.04 is 0.04 under the top.
    const Case cases[] = {{{0.05f, -0.3f}, {0, -0.3f}, {-1, 0}, 0.05f},
                          {{1.5f, -0.3f}, {1.6f, -0.3f}, {1, 0}, 0.1f},
                          {{0.8f, -0.04f}, {0.8f, 0}, {0, 1}, 0.04f}};
    for (const Case& c : cases) {
        auto& b = place(game::groundBlockKind, 1.6f, {0, 0});
        float sqr = 1000;
        // The approach comes from the left at the block's own height, so the block does not count
        // the ball as above and the top gets no preference.
        ASSERT_TRUE(query(b, {-1, -0.3f}, c.at, sqr));
        EXPECT_NEAR(sqr, -c.depth * c.depth, 1e-5f);
        EXPECT_NEAR(p->motion.contact.x, c.contact.x, 1e-5f);
        EXPECT_NEAR(p->motion.contact.y, c.contact.y, 1e-5f);
        EXPECT_EQ(p->motion.groundVector, c.normal);
        // The closest point of the box to a centre inside it is that centre; normalizing the zero
        // vector between them would give NaN.
        EXPECT_FALSE(std::isnan(p->motion.groundVector.x) || std::isnan(p->motion.groundVector.y));
    }
}

TEST_F(BlockCollisions, AirCubesAreSolidExceptTheirRightEndFromTheSideOrBelow) {
    // Cube x 3..3.95, top at 1. The class's texture height is known once a cube exists.
    place(game::airCubeKind, 0.95f, {3, 1});
    struct Case {
        const char* what;
        Vec2 from, at;
        bool hit;
        Vec2 normal;
    };
    // The bottom face is solid up to the radius: 0.1 below it hits, 0.16 does not. At x 3.9, over
    // the end tile, the same cube lets the ball through from below but carries it from above.
    const Case cases[] = {
        {"just below the bottom face",
         {3.3f, 0.2f},
         {3.3f, 1 - game::airCubeKind.tiles.textureHeight - 0.1f},
         true,
         {0, -1}},
        {"below the bottom face, out of reach",
         {3.3f, 0.2f},
         {3.3f, 1 - game::airCubeKind.tiles.textureHeight - 0.16f},
         false,
         {}},
        {"on top from above", {3.3f, 1.5f}, {3.3f, 1.1f}, true, {0, 1}},
        {"the left face from the side", {2.5f, 0.8f}, {2.9f, 0.8f}, true, {-1, 0}},
        {"under the right end tile: passes through", {3.9f, 0.2f}, {3.9f, 0.8f}, false, {}},
        {"on the right end tile from above", {3.9f, 1.5f}, {3.9f, 1.05f}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        auto& cube = place(game::airCubeKind, 0.95f, {3, 1});
        SCOPED_TRACE(c.what);
        float sqr = 1000;
        ASSERT_EQ(query(cube, c.from, c.at, sqr), c.hit);
        if (c.hit) {
            EXPECT_EQ(p->motion.groundVector, c.normal);
        }
    }
}

TEST_F(BlockCollisions, TheNearestOfSeveralBlocksWinsAndTiesKeepTheFirst) {
    auto& low = place(game::groundBlockKind, 1.6f, {0, 0});
    auto& high = place(game::groundBlockKind, 1.6f, {1.6f, 0.05f});
    auto& same = place(game::groundBlockKind, 1.6f, {1.6f, 0.05f});
    p->motion.pos = {1.6f, 0.5f};
    float sqr = 1000;
    // One miss per block from high up, so that all three know the ball as coming from above.
    for (auto* b : {&low, &high, &same}) EXPECT_FALSE(b->checkPlayerCollisions(sqr));
    p->motion.pos = {1.6f, 0.12f};  // over the joint: 0.12 above low's top, 0.07 above high's
    sqr = 1000;
    EXPECT_TRUE(low.checkPlayerCollisions(sqr));
    // The limit shrinks with each nearer hit: 0.12 squared is 0.0144 for the low block, then 0.07
    // squared is 0.0049 for the high one.
    EXPECT_NEAR(sqr, 0.0144f, 1e-5f);
    EXPECT_TRUE(high.checkPlayerCollisions(sqr));
    EXPECT_FALSE(same.checkPlayerCollisions(sqr));  // equal distance: the first one keeps it
    EXPECT_EQ(p->motion.newBlock, &high);
    EXPECT_NEAR(sqr, 0.0049f, 1e-5f);
    // Asking the low block again shows that the order of the queries does not let a farther block
    // take the contact back.
    EXPECT_FALSE(low.checkPlayerCollisions(sqr));  // farther than the contact found: nothing written
    EXPECT_EQ(p->motion.newBlock, &high);
}

}  // namespace
