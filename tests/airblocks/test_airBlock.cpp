// Air blocks with the shipped art against the real player record: the shape
// for a part's length, landing from above only, the fall and what it carries,
// and the camera tests.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "objects/airBlock.hpp"
#include "objects/tileChoice.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace {

using platform::Vec2;

/// An object carried by a block; records every move it is given.
struct carried : course::bObject {
    std::vector<float> moves;
    void moveFromOutside(float y) override { moves.push_back(y); }
};

struct standInCamera : platform::Component, course::courseCamera {};

class AirBlock : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        game::player::start_pos = {0, 0};
        p = &scene.createObject("player").addComponent<game::player>();  // record only: never stepped
    }
    void TearDown() override { platform::Resources::setAssetDir({}); }

    game::airBlock& make() {
        auto& obj = scene.createObject("airBlock");
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        auto& b = obj.addComponent<game::airBlock>();
        b.ensureCreated();
        EXPECT_EQ(mr.mesh, b.newMesh);
        return b;
    }

    /// Places `b` for a part at `topLeft` while the run has gone `distance`.
    void place(game::airBlock& b, Vec2 topLeft, float length, int marked = 0, int distance = 0) {
        p->motion.pos = {distance / 10.0f + 0.01f, 5};
        b.enable(course::airBlockPart(topLeft, marked, length), topLeft);
    }

    /// One frame of the player against `b`: the contact query, then the
    /// player-above update that follows it in the player's frame step.
    bool frame(game::airBlock& b, Vec2 at, float& sqr) {
        p->motion.pos = at;
        sqr = 1000;
        const bool hit = b.checkPlayerCollisions(sqr);
        b.updatePlayerIsAbove();
        return hit;
    }

    static float middleSum(const game::airBlock& b) { return b.tileLengths[0] + b.tileLengths[1] + b.tileLengths[2]; }

    platform::Scene scene{"airblocks"};
    game::player* p = nullptr;
};

TEST_F(AirBlock, ShippedArtGivesTheClassValues) {
    auto& b = make();
    using game::airBlock;
    for (const auto* set : {&airBlock::airLeftIds, &airBlock::airLeftIdsFall})
        for (const auto& d : *set) EXPECT_FALSE(d.isPlaceholder) << d.nameForDebug;
    ASSERT_FALSE(airBlock::airMiddleId.isPlaceholder);
    ASSERT_FALSE(airBlock::airMiddleIdFall.isPlaceholder);
    EXPECT_FALSE(airBlock::airMiddleId.flipped);
    // Images count at half their atlas size.
    EXPECT_FLOAT_EQ(airBlock::airMiddleTextureLength, game::tileWidth(airBlock::airMiddleId) * 0.5f);
    EXPECT_FLOAT_EQ(b.getTextureHeight(), game::tileHeight(airBlock::airMiddleId) * 0.5f);
    // The cuts are the art's columns over the image's width in atlas pixels.
    const float imagePixels = (airBlock::airMiddleId.uvs[1].x - airBlock::airMiddleId.uvs[0].x) * 2048;
    EXPECT_GT(imagePixels, 1930);
    EXPECT_NEAR(airBlock::airSteps[0] * imagePixels, 68, 0.05f);
    EXPECT_NEAR(airBlock::airSteps[28] * imagePixels, 1930, 0.05f);
    EXPECT_EQ(airBlock::airSteps[29], 1.0f);
    // Both middles are cut alike, so they must be the same size.
    EXPECT_FLOAT_EQ(game::tileWidth(airBlock::airMiddleIdFall), game::tileWidth(airBlock::airMiddleId));
    // Three quads in the object's own mesh, the size in the mesh.
    EXPECT_EQ(b.tileCount, 3);
    EXPECT_EQ(b.newMesh->vertices().size(), 12u);
    EXPECT_EQ(b.newMesh->triangles(), (std::vector<uint16_t>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5, 8, 10, 9, 10, 11, 9}));
    EXPECT_EQ(b.transform().localScale(), platform::Vec3(1, 1, 1));
}

TEST_F(AirBlock, PlacementShapesTheBlockForThePartsLength) {
    auto& b = make();
    const float hy = b.getTextureHeight() * 0.5f;
    for (float length : {0.3f, 1.0f, 3.1f, 4.45f, 20.0f}) {
        SCOPED_TRACE(length);
        place(b, {2, 1.5f}, length);
        const float edges = b.tileLengths[0] + b.tileLengths[2];
        EXPECT_FLOAT_EQ(b.tileLengths[0], game::tileWidth(*b.definitionIds[0]) * 0.5f);
        EXPECT_EQ(b.stepIndex, game::chooseAirStep(game::airBlock::airSteps, game::airBlock::airMiddleTextureLength,
                                                   length - edges));
        const float cut = game::airBlock::airSteps[size_t(b.stepIndex)];
        EXPECT_FLOAT_EQ(b.tileLengths[1], game::airBlock::airMiddleTextureLength * cut);
        // The drawn block is never longer than wanted unless even the shortest cut is.
        if (b.stepIndex > 0) {
            EXPECT_LT(middleSum(b), length);
        }

        // Top-left corner at the part's position; the box as drawn.
        EXPECT_FLOAT_EQ(b.halfScale.x * 2, middleSum(b));
        EXPECT_FLOAT_EQ(b.halfScale.y, hy);
        EXPECT_FLOAT_EQ(b.leftX, 2);
        EXPECT_NEAR(b.rightX, 2 + middleSum(b), 1e-5f);
        EXPECT_FLOAT_EQ(b.topY, 1.5f);
        EXPECT_FLOAT_EQ(b.botY, 1.5f - 2 * hy);
        EXPECT_EQ(b.transform().position().x, b.pos.x);
        EXPECT_EQ(b.transform().position().y, b.pos.y);

        // Quads side by side across the box, each reaching one pixel further left.
        const float px = game::airBlock::onePixel;
        ASSERT_GT(px, 0);
        float x = -b.halfScale.x;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.vertices[4 * k].x, x - px, 1e-6f);
            EXPECT_NEAR(b.vertices[4 * k + 3].x, x + b.tileLengths[k], 1e-6f);
            EXPECT_FLOAT_EQ(b.vertices[4 * k].y, -hy);
            EXPECT_FLOAT_EQ(b.vertices[4 * k + 3].y, hy);
            x += b.tileLengths[k];
        }
        EXPECT_NEAR(b.vertices[11].x, b.halfScale.x, 1e-5f);

        // Left edge and middle as stored, the right edge mirrored, the middle cut.
        const auto& l = b.definitionIds[0]->uvs;
        const auto& m = b.definitionIds[1]->uvs;
        const auto& r = b.definitionIds[2]->uvs;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b.uv[i], l[i]);
        EXPECT_EQ(b.uv[4], m[0]);
        EXPECT_EQ(b.uv[6], m[2]);
        EXPECT_FLOAT_EQ(b.uv[5].x, m[0].x + cut * (m[1].x - m[0].x));
        EXPECT_FLOAT_EQ(b.uv[7].x, b.uv[5].x);
        EXPECT_EQ(b.uv[5].y, m[1].y);
        EXPECT_EQ(b.uv[7].y, m[3].y);
        EXPECT_EQ(b.uv[8], r[1]);
        EXPECT_EQ(b.uv[9], r[0]);
        EXPECT_EQ(b.uv[10], r[3]);
        EXPECT_EQ(b.uv[11], r[2]);
        // The mesh shows what was computed.
        EXPECT_EQ(b.newMesh->vertices()[11], b.vertices[11]);
        EXPECT_EQ(b.newMesh->uvs()[5], b.uv[5]);
    }
}

TEST_F(AirBlock, EdgesArePickedIndependentlyFromTheSetOfThePlacement) {
    auto& b = make();
    auto inSet = [](const game::packerSpriteDef* d, const auto& set) {
        for (const auto& e : set)
            if (&e == d) return true;
        return false;
    };
    std::set<const game::packerSpriteDef*> lefts, rights;
    int differ = 0;
    for (int i = 0; i < 200; ++i) {
        const bool falls = i % 2 == 1;
        place(b, {0, 1}, 2, falls ? 1 : 0, falls ? 1200 : 0);
        ASSERT_EQ(b.doesFall, falls);
        const auto& set = falls ? game::airBlock::airLeftIdsFall : game::airBlock::airLeftIds;
        EXPECT_TRUE(inSet(b.definitionIds[0], set));
        EXPECT_TRUE(inSet(b.definitionIds[2], set));
        EXPECT_EQ(b.definitionIds[1], falls ? &game::airBlock::airMiddleIdFall : &game::airBlock::airMiddleId);
        lefts.insert(b.definitionIds[0]);
        rights.insert(b.definitionIds[2]);
        differ += b.definitionIds[0] != b.definitionIds[2];
    }
    EXPECT_EQ(lefts.size(), 8u);  // all four of each set, on both ends
    EXPECT_EQ(rights.size(), 8u);
    EXPECT_GT(differ, 0);
}

TEST_F(AirBlock, ContactsOnlyForABallFromAbove) {
    // Box x 0..about 3, top at 1, about 0.35 thick; ball radius 0.15.
    auto& b = make();
    struct Case {
        const char* what;
        Vec2 from, at;
        bool hit;
        Vec2 contact;
        float sqr;
    };
    const Case cases[] = {
        {"from above, touching the top", {1, 1.5f}, {1, 1.1f}, true, {1, 1}, 0.01f},
        {"from above, resting exactly at the radius: no contact", {1, 1.5f}, {1, 1.15f}, false, {}, 0},
        {"from above, sunk into the block: back onto the top", {1, 1.5f}, {1, 0.9f}, true, {1, 1}, -0.01f},
        {"from above, sunk through the bottom: still the top", {1, 1.5f}, {1, 0.5f}, true, {1, 1}, -0.25f},
        {"from above, just past the left end", {-0.3f, 1.5f}, {-0.1f, 1.05f}, true, {0, 1}, 0.0125f},
        {"from above, past the left end by the radius", {-0.3f, 1.5f}, {-0.15f, 1.05f}, false, {}, 0},
        {"from below, inside the block", {1, 0.3f}, {1, 0.8f}, false, {}, 0},
        {"from the side, at the top's height", {-0.5f, 1}, {-0.05f, 1}, false, {}, 0},
        {"from the side, just under the top", {-0.5f, 0.95f}, {0.05f, 0.95f}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(b, {0, 1}, 3.1f);
        p->motion.newBlock = nullptr;
        float sqr = 1000;
        // Heights are written for a top at 1; follow the top as computed.
        const Vec2 lift{0, b.topY - 1};
        EXPECT_FALSE(frame(b, c.from + lift, sqr)) << "the approach point must give no contact";
        const bool hit = frame(b, c.at + lift, sqr);
        ASSERT_EQ(hit, c.hit);
        EXPECT_EQ(b.collidedLastTime, c.hit);
        if (!hit) {
            EXPECT_EQ(sqr, 1000);
            EXPECT_EQ(p->motion.newBlock, nullptr);
            continue;
        }
        EXPECT_NEAR(sqr, c.sqr, 1e-5f);
        EXPECT_NEAR(p->motion.contact.x, c.contact.x, 1e-5f);
        EXPECT_NEAR(p->motion.contact.y, c.contact.y, 1e-5f);
        EXPECT_EQ(p->motion.groundVector, Vec2(0, 1));
        EXPECT_EQ(p->motion.newBlock, &b);
        EXPECT_TRUE(b.playerIsAbove);
    }
}

TEST_F(AirBlock, ABallRisingThroughLandsOnTheNextContactOnceAbove) {
    auto& b = make();
    place(b, {0, 1}, 3.1f);
    float sqr = 1000;
    // Up through the block: never a contact; above once the bottom is within 0.001 of the top.
    struct Step {
        float y;
        bool above;
    };
    for (const Step s : {Step{0.4f, false}, Step{0.7f, false}, Step{0.9f, false}, Step{1.1f, false},
                         Step{1.148f, false}, Step{1.1495f, true}, Step{1.3f, true}}) {
        SCOPED_TRACE(s.y);
        EXPECT_FALSE(frame(b, {1, s.y}, sqr));
        EXPECT_EQ(b.playerIsAbove, s.above);
    }
    // Coming down again: a contact on the top.
    EXPECT_TRUE(frame(b, {1, 1.1f}, sqr));
    EXPECT_NEAR(sqr, 0.01f, 1e-5f);
}

TEST_F(AirBlock, StandingOnTheBlockStaysAboveWhileContactsGoOn) {
    auto& b = make();
    place(b, {0, 1}, 3.1f);
    float sqr = 1000;
    frame(b, {1, 1.5f}, sqr);
    ASSERT_TRUE(frame(b, {1, 1.12f}, sqr));
    // Sunk below the point where it would count as above: still standing on it.
    ASSERT_TRUE(frame(b, {1, 1.05f}, sqr));
    EXPECT_TRUE(b.playerIsAbove);
    // A nearer contact elsewhere in the same frame: this one writes nothing and keeps its memory.
    p->motion.pos = {1, 1.1f};
    float nearer = 0.001f;
    p->motion.newBlock = nullptr;
    EXPECT_FALSE(b.checkPlayerCollisions(nearer));
    EXPECT_EQ(nearer, 0.001f);
    EXPECT_EQ(p->motion.newBlock, nullptr);
    EXPECT_TRUE(b.collidedLastTime);
    // Rolling off the right end below the top: no longer above, so it falls past.
    EXPECT_FALSE(frame(b, {b.rightX + 0.2f, 0.9f}, sqr));
    EXPECT_FALSE(b.playerIsAbove);
    EXPECT_FALSE(frame(b, {b.rightX - 0.1f, 0.9f}, sqr));
}

TEST_F(AirBlock, AFallingBlockDropsFasterEachFrameAndCarriesItsChildren) {
    auto& b = make();
    place(b, {119, 1}, 3.1f, 1, 1200);
    ASSERT_TRUE(b.doesFall);
    const float top = b.topY, bottom = b.botY, y = b.pos.y;
    b.update();
    EXPECT_EQ(b.topY, top) << "no fall before the ball lands";

    std::vector<std::unique_ptr<carried>> kids;
    platform::Log::beginCapture();
    for (int i = 0; i < 4; ++i) {
        kids.push_back(std::make_unique<carried>());
        b.addChild(kids.back().get());
    }
    platform::Log::endCapture();
    EXPECT_EQ(b.currentChildrenCount, 3);
    EXPECT_TRUE(platform::Log::capturedContains("children buffer full for airBlock"));

    float sqr = 1000;
    frame(b, {120, 1.5f}, sqr);
    ASSERT_TRUE(frame(b, {120, 1.1f}, sqr));
    EXPECT_TRUE(b.isFalling);
    float dropped = 0;
    std::vector<float> drops;
    for (int f = 1; f <= 3; ++f) {
        b.update();
        const float dy = game::airBlockFallStep(0.016f * f);
        drops.push_back(-dy);
        dropped += dy;
        EXPECT_NEAR(b.pos.y, y - dropped, 1e-5f);
        EXPECT_NEAR(b.topY, top - dropped, 1e-5f);
        EXPECT_NEAR(b.botY, bottom - dropped, 1e-5f);
        EXPECT_FLOAT_EQ(b.transform().position().y, b.pos.y);
    }
    EXPECT_NEAR(drops[0], -0.01f, 1e-4f);
    EXPECT_LT(drops[2], drops[1]);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(kids[size_t(i)]->moves.size(), 3u);
        for (size_t f = 0; f < 3; ++f) EXPECT_FLOAT_EQ(kids[size_t(i)]->moves[f], drops[f]);
    }
    EXPECT_TRUE(kids[3]->moves.empty()) << "the refused child does not move";

    // Placed again: resting, empty of children, back at its new corner.
    place(b, {130, 2}, 3.1f);
    EXPECT_FALSE(b.isFalling);
    EXPECT_EQ(b.fallingTimer, 0);
    EXPECT_EQ(b.currentChildrenCount, 0);
    EXPECT_FLOAT_EQ(b.topY, 2);
    b.update();
    EXPECT_FLOAT_EQ(b.topY, 2);
    EXPECT_EQ(kids[0]->moves.size(), 3u);
}

TEST_F(AirBlock, ABlockThatDoesNotFallStaysWhenLandedOn) {
    auto& b = make();
    place(b, {119, 1}, 3.1f, 0, 1200);
    float sqr = 1000;
    frame(b, {120, 1.5f}, sqr);
    ASSERT_TRUE(frame(b, {120, 1.1f}, sqr));
    EXPECT_FALSE(b.isFalling);
    b.update();
    EXPECT_FLOAT_EQ(b.topY, 1);
}

TEST_F(AirBlock, NoFallWhileTheCourseIsPaused) {
    auto& course = scene.createObject("course").addComponent<course::sceneController>();
    auto& b = make();
    ASSERT_EQ(b.sceneController, &course);
    place(b, {0, 1}, 2, 1, 1200);
    float sqr = 1000;
    frame(b, {1, 1.5f}, sqr);
    ASSERT_TRUE(frame(b, {1, 1.1f}, sqr));
    course.pause_bool = true;
    b.update();
    EXPECT_FLOAT_EQ(b.topY, 1);
    EXPECT_EQ(b.fallingTimer, 0);
    course.pause_bool = false;
    b.update();
    EXPECT_LT(b.topY, 1);
}

TEST_F(AirBlock, AFallingBlockIsNotHiddenBelowTheViewOnlyReleasedToTheLeft) {
    auto& cam = scene.createObject("camera").addComponent<standInCamera>();
    cam.leftX = 0;
    cam.rightX = 9;
    cam.botY = 0;
    cam.topY = 5;
    auto& b = make();
    b.cameraFollow = &cam;
    struct Case {
        const char* what;
        bool falling;
        Vec2 topLeft;
        bool belowOrAbove, outLeft;
    };
    const Case cases[] = {
        {"resting in view", false, {2, 2}, false, false},
        {"resting below the view", false, {2, -1}, true, false},
        {"falling below the view", true, {2, -1}, false, false},
        {"falling above the view", true, {2, 7}, false, false},
        {"falling, left of the view", true, {-20, -1}, false, true},
        {"resting, left of the view", false, {-20, 2}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(b, c.topLeft, 2);
        b.isFalling = c.falling;
        EXPECT_EQ(b.isBelowOrAboveCamera(), c.belowOrAbove);
        EXPECT_EQ(b.isOutOfCamera(), c.outLeft);
    }
}

}  // namespace
