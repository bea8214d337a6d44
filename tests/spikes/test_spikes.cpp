// Spikes strips with the shipped art: the cut of the image for a length, the
// quad of each side, placement, and the hurt and block queries against the
// real player record.
#include <gtest/gtest.h>

#include <cmath>

#include "course/partRecords.hpp"
#include "objects/spikes.hpp"
#include "platform/Input.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace {

using platform::Vec2;

// Columns of the art where one spike ends and the next begins.
constexpr float kFirstEnd = 48, kLastEnd = 1970;

class Spikes : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        p = &scene.createObject("player").addComponent<game::player>();  // record only: never stepped
    }
    void TearDown() override { platform::Resources::setAssetDir({}); }

    game::spikes& place(float length, int side, Vec2 at) {
        auto& obj = scene.createObject("spikes");
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        auto& s = obj.addComponent<game::spikes>();
        s.ensureCreated();
        EXPECT_EQ(mr.mesh, s.newMesh);
        s.enable(course::spikesPart(at, length, side), at);
        return s;
    }

    /// Width of the image in atlas pixels.
    static float imagePixels() { return game::spikes::textureWidth * 2 * game::spikesPixelsPerUnit; }

    platform::Scene scene{"spikes"};
    game::player* p = nullptr;
};

TEST_F(Spikes, ShippedImageGivesTheStripSizesAndCuts) {
    auto& s = place(1, 0, {0, 0});
    const auto& d = game::spikes::spikesDefinition;
    ASSERT_FALSE(d.isPlaceholder);
    EXPECT_FALSE(d.flipped);
    // Drawn at half size: the strip is the image's pixels over 320.
    EXPECT_NEAR(s.getTextureHeight(), (d.positions[2].y - d.positions[0].y) * 0.5f, 1e-6f);
    EXPECT_GT(imagePixels(), kLastEnd);
    EXPECT_LE(imagePixels(), 2048);
    EXPECT_NEAR(s.uTotalDenom * imagePixels(), 1, 1e-4f);
    // The cuts are the art's columns as fractions of its width, rising, the last the whole image.
    EXPECT_NEAR(game::spikes::spikesSteps[0] * imagePixels(), kFirstEnd, 0.05f);
    EXPECT_NEAR(game::spikes::spikesSteps[33] * imagePixels(), kLastEnd, 0.05f);
    EXPECT_EQ(game::spikes::spikesSteps[34], 1.0f);
    for (int i = 1; i < game::spikes::stepCount; ++i)
        EXPECT_LT(game::spikes::spikesSteps[i - 1], game::spikes::spikesSteps[i]) << i;
    // Class-wide values as the block flags and the box need them.
    EXPECT_TRUE(s.isEvil);
    EXPECT_TRUE(s.doesFall);
    EXPECT_EQ(s.tileCount, 1);
    EXPECT_EQ(s.transform().localScale(), platform::Vec3(1, 1, 1));
}

TEST_F(Spikes, LengthChoosesTheCutAndStretchesTheQuad) {
    const float px = 1.0f / 320;  // one atlas pixel of the image, in course units
    struct Case {
        const char* what;
        float length;
        int cut;
    };
    const Case cases[] = {
        {"shorter than the first spike still shows one", 0.05f, 0},
        {"just under the first spike", (kFirstEnd - 1) * px, 0},
        {"just over the first spike takes two", (kFirstEnd + 1) * px, 1},
        {"one unit: the first end past 320 px (356)", 1.0f, 5},
        {"just under the last end", (kLastEnd - 1) * px, 33},
        {"past the last end uses the whole image", (kLastEnd + 1) * px, 34},
        {"longer than the whole image uses all of it", 8.0f, 34},
    };
    const auto& c = game::spikes::spikesDefinition.uvs;
    for (const Case& k : cases) {
        auto& s = place(k.length, 0, {2, 1});
        EXPECT_EQ(s.cutIndex, k.cut) << k.what;
        const float share = game::spikes::spikesSteps[size_t(k.cut)];
        // The quad spans the length whatever the cut; its height is the strip's.
        EXPECT_FLOAT_EQ(s.vertices[1].x - s.vertices[0].x, k.length) << k.what;
        EXPECT_FLOAT_EQ(s.vertices[2].y - s.vertices[0].y, s.getTextureHeight()) << k.what;
        // Left corners as in the atlas; the right ones moved to the cut, v untouched.
        EXPECT_EQ(s.uv[0], c[0]) << k.what;
        EXPECT_EQ(s.uv[2], c[2]) << k.what;
        EXPECT_FLOAT_EQ(s.uv[1].x, c[0].x + share * (c[1].x - c[0].x)) << k.what;
        EXPECT_FLOAT_EQ(s.uv[3].x, s.uv[1].x) << k.what;
        EXPECT_EQ(s.uv[1].y, c[1].y) << k.what;
        EXPECT_EQ(s.uv[3].y, c[3].y) << k.what;
        // What is drawn is what was shaped.
        ASSERT_EQ(s.newMesh->vertices().size(), 4u);
        EXPECT_EQ(s.newMesh->vertices()[3], s.vertices[3]) << k.what;
        EXPECT_EQ(s.newMesh->uvs()[1], s.uv[1]) << k.what;
    }
}

TEST_F(Spikes, AnImageStoredRotatedIsCutAlongV) {
    const game::packerSpriteDef shipped = game::spikes::spikesDefinition;
    auto& s = place(1, 0, {0, 0});
    game::packerSpriteDef turned = shipped;
    // Its left-right axis runs down v in the texture.
    turned.uvs = {Vec2(0.1f, 0.9f), Vec2(0.1f, 0.1f), Vec2(0.2f, 0.9f), Vec2(0.2f, 0.1f)};
    turned.rotated = turned.flipped = true;
    game::spikes::spikesDefinition = turned;
    s.setWidth(1, 0);
    game::spikes::spikesDefinition = shipped;
    const float cut = 0.9f + game::spikes::spikesSteps[size_t(s.cutIndex)] * (0.1f - 0.9f);
    EXPECT_FLOAT_EQ(s.uv[1].y, cut);
    EXPECT_FLOAT_EQ(s.uv[3].y, cut);
    EXPECT_FLOAT_EQ(s.uv[1].x, 0.1f);
    EXPECT_FLOAT_EQ(s.uv[3].x, 0.2f);
    EXPECT_EQ(s.uv[0], turned.uvs[0]);
    EXPECT_EQ(s.uv[2], turned.uvs[2]);
}

TEST_F(Spikes, PlacementBySideAndPosition) {
    for (int side : {0, 1, 2}) {
        auto& s = place(1.5f, side, {4, 2});
        const float lowered = 2 - 2 * game::spikes::onePixel;
        EXPECT_EQ(s.pos, Vec2(4, lowered)) << side;
        EXPECT_EQ(s.transform().position().x, 4.0f) << side;
        EXPECT_EQ(s.transform().position().y, lowered) << side;
        EXPECT_FLOAT_EQ(s.leftX, 3.25f) << side;
        EXPECT_FLOAT_EQ(s.rightX, 4.75f) << side;
        EXPECT_FLOAT_EQ(s.topY - s.botY, s.getTextureHeight()) << side;
        // Pointing up: the image's bottom edge (corners 0, 1) at the bottom; hanging: at the top.
        const bool up = side == 0;
        EXPECT_EQ(s.evilVector, Vec2(0, up ? 1.0f : -1.0f)) << side;
        EXPECT_LT(up ? s.vertices[0].y : s.vertices[2].y, 0) << side;
        EXPECT_GT(up ? s.vertices[2].y : s.vertices[0].y, 0) << side;
        EXPECT_EQ(s.vertices[1].y, s.vertices[0].y) << side;
        const auto& b = s.newMesh->bounds();
        EXPECT_NEAR(b.size.x, 1.5f, 1e-5f) << side;
    }
}

TEST_F(Spikes, HurtQueryTakesTheBallWhoseLowestPointIsInTheBand) {
    // Radius 0.15; the strip spans x 0..1.
    ASSERT_FLOAT_EQ(p->radius, 0.15f);
    const float r = p->radius;
    struct Case {
        const char* what;
        int side;
        float x;
        float lift;  ///< the ball's lowest point above the strip's bottom
        bool hit;
    };
    const float h = 0.225f;  // about the shipped strip's height; cases stay clear of its exact value
    const Case cases[] = {
        {"lowest point exactly at the bottom is inside", 0, 0.5f, 0, true},
        {"lowest point just below the top", 0, 0.5f, h - 0.01f, true},
        {"lowest point just below the bottom: beside it, never hurt", 0, 0.5f, -0.01f, false},
        {"well below, centre inside the rectangle", 0, 0.5f, -0.1f, false},
        {"touching the left end from the side", 0, -0.1f, 0.05f, true},
        {"past the left end by more than the radius", 0, -0.16f, 0.05f, false},
        {"touching the right end from the side", 0, 1.1f, 0.05f, true},
        {"hanging strip, same band", 1, 0.5f, 0, true},
        {"hanging strip, lowest point below it", 1, 0.5f, -0.01f, false},
    };
    for (const Case& k : cases) {
        auto& s = place(1, k.side, {0.5f, 1});
        p->motion.newBlock = nullptr;
        p->motion.groundVector = {0.3f, 0.9f};
        p->motion.pos = {k.x, s.botY + k.lift + r};
        float sqr = -7;  // whatever it held is overwritten on a hit
        ASSERT_EQ(s.checkPlayerCollisionsHurt(sqr), k.hit) << k.what;
        if (!k.hit) {
            EXPECT_EQ(sqr, -7) << k.what;
            EXPECT_EQ(p->motion.newBlock, nullptr) << k.what;
            continue;
        }
        const Vec2 q{std::clamp(p->motion.pos.x, s.leftX, s.rightX), std::clamp(p->motion.pos.y, s.botY, s.topY)};
        EXPECT_NEAR(p->motion.contact.x, q.x, 1e-6f) << k.what;
        EXPECT_NEAR(p->motion.contact.y, q.y, 1e-6f) << k.what;
        const Vec2 d = p->motion.pos - q;
        EXPECT_NEAR(sqr, glm::dot(d, d), 1e-6f) << k.what;
        EXPECT_EQ(p->motion.groundVector, Vec2(0, 1)) << k.what;
        EXPECT_EQ(p->motion.newBlock, &s) << k.what;
        EXPECT_EQ(p->motion.newBlock->evilVector.y, k.side == 0 ? 1.0f : -1.0f) << k.what;
    }
}

TEST_F(Spikes, HurtQueryBandEdgesAndTheCornerCircle) {
    auto& s = place(1, 0, {0.5f, 1});
    const float r = p->radius;
    float sqr = 1000;
    // Lowest point exactly at the top: outside the band.
    p->motion.pos = {0.5f, s.topY + r};
    EXPECT_FALSE(s.checkPlayerCollisionsHurt(sqr));
    // Within the band and the box's reach, but farther than the radius from the corner.
    p->motion.pos = {s.leftX - 0.12f, s.topY + 0.12f};
    EXPECT_FALSE(s.checkPlayerCollisionsHurt(sqr));
    p->motion.pos = {s.leftX - 0.1f, s.topY + 0.1f};
    EXPECT_TRUE(s.checkPlayerCollisionsHurt(sqr));
    EXPECT_NEAR(sqr, 0.02f, 1e-6f);
    EXPECT_EQ(p->motion.contact, Vec2(s.leftX, s.topY));
}

TEST_F(Spikes, BlockQueryOnlyForABallFromAbove) {
    auto& s = place(1, 0, {0.5f, 1});
    const float r = p->radius;
    float sqr = 1000;
    // Lowest point below the strip: not above.
    p->motion.pos = {0.5f, s.botY + r - 0.05f};
    EXPECT_FALSE(s.checkPlayerCollisions(sqr));
    EXPECT_FALSE(s.playerIsAbove);
    // Lowest point over the strip's bottom: the query only notes it this time.
    p->motion.pos = {0.5f, s.topY + 0.1f};
    EXPECT_FALSE(s.checkPlayerCollisions(sqr));
    EXPECT_TRUE(s.playerIsAbove);
    ASSERT_TRUE(s.checkPlayerCollisions(sqr));
    EXPECT_NEAR(sqr, 0.01f, 1e-6f);
    EXPECT_EQ(p->motion.newBlock, &s);
    EXPECT_EQ(p->motion.groundVector, Vec2(0, 1));
    // A nearer contact found before wins.
    float nearer = 0.005f;
    EXPECT_FALSE(s.checkPlayerCollisions(nearer));
    EXPECT_EQ(nearer, 0.005f);
    // Beside the strip the memory is renewed.
    p->motion.pos = {3, s.botY + r - 0.01f};
    EXPECT_FALSE(s.checkPlayerCollisions(sqr));
    EXPECT_FALSE(s.playerIsAbove);
}

}  // namespace
