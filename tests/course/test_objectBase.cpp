// The course object base: camera tests, block points and box, creation links.
#include <gtest/gtest.h>

#include "course/baseBlock.hpp"
#include "course/sceneController.hpp"
#include "courseStandIns.hpp"

using namespace course;

namespace {
// The overrides here let the tests create a block with no collision behaviour of its own:
// checkPlayerCollisions reports no hit and leaves its float argument untouched.
struct plainBlock : baseBlock {
    float textureHeight = 0.4f;
    float getTextureHeight() const override { return textureHeight; }
    void setTextureHeight(float h) override { textureHeight = h; }
    bool checkPlayerCollisions(float&) override { return false; }
};

struct objectBaseFixture : ::testing::Test {
    platform::Scene scene{"objects"};
    coursetest::standInCamera* cam = nullptr;
    coursetest::standInPlayer* player = nullptr;
    sceneController* course = nullptr;
    plainBlock* block = nullptr;
    void SetUp() override {
        cam = &scene.createObject("camera").addComponent<coursetest::standInCamera>();
        player = &scene.createObject("player").addComponent<coursetest::standInPlayer>();
        block = &scene.createObject("block").addComponent<plainBlock>();
        course = &scene.createObject("course").addComponent<sceneController>();
        scene.awakeAll();
        block->pos = {5, 1};
        block->halfScale = {0.8f, 0.2f};
        // Comes after pos and halfScale are set, because the edges the tests read have to reflect
        // both.
        block->updatePerformanceValues();
    }
};
}  // namespace

TEST_F(objectBaseFixture, CreationFindsCameraPlayerAndCourse) {
    EXPECT_EQ(block->cameraFollow, cam);
    EXPECT_EQ(block->player, player);
    EXPECT_EQ(block->sceneController, course);
}

// The box is the centre plus or minus the half scale: 5 ± 0.8 gives 4.2 and 5.8, and 1 ± 0.2 gives
// 0.8 and 1.2.
TEST_F(objectBaseFixture, BoxAndPoints) {
    EXPECT_FLOAT_EQ(block->leftX, 4.2f);
    EXPECT_FLOAT_EQ(block->rightX, 5.8f);
    EXPECT_FLOAT_EQ(block->topY, 1.2f);
    EXPECT_FLOAT_EQ(block->botY, 0.8f);
    EXPECT_EQ(block->getMiddlePoint(), platform::Vec2(5, 1.2f));
    EXPECT_EQ(block->getRightPoint(), platform::Vec2(5.8f, 1.2f));
    // Unlike the middle and right points, which lie on the top edge, the left point is the plain
    // position: neither 4.2 nor 1.2 appears in it.
    EXPECT_EQ(block->getLeftPoint(), platform::Vec2(5, 1));
}

TEST_F(objectBaseFixture, CameraTestsNeedTheEdgeStrictlyPassed) {
    // The rows come in pairs, one with the edges touching and one 0.01 further. The flags are
    // independent: passing the left edge leaves belowOrAbove false, and the reverse.
    struct Case {
        float viewLeft, viewBot, viewTop;
        bool out, belowOrAbove;
    };
    const Case cases[] = {
        {5.8f, -3, 3, false, false},                               // right edge on the view's left edge
        {5.81f, -3, 3, true, false}, {0, 1.2f, 3, false, false},   // top on the view's bottom
        {0, 1.21f, 3, false, true},  {0, -3, 0.8f, false, false},  // bottom on the view's top
        {0, -3, 0.79f, false, true},
    };
    for (const auto& c : cases) {
        cam->leftX = c.viewLeft;
        cam->botY = c.viewBot;
        cam->topY = c.viewTop;
        EXPECT_EQ(block->isOutOfCamera(), c.out) << c.viewLeft;
        EXPECT_EQ(block->isBelowOrAboveCamera(), c.belowOrAbove) << c.viewBot << " " << c.viewTop;
    }
}

TEST_F(objectBaseFixture, ShowDisableAndPauseSwitchTheFrameStep) {
    block->disable();
    EXPECT_FALSE(block->enabled());
    block->show();
    EXPECT_TRUE(block->enabled());
    block->pause();
    EXPECT_FALSE(block->enabled());
    block->unPause();
    EXPECT_TRUE(block->enabled());
}
