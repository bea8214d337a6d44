// The real main scene, headless: a heart picked up on the course shows a heart
// award at the spot, which rises, fades and is released by its age.
#include <gtest/gtest.h>

#include <string>

#include "course/collectionType.hpp"
#include "course/sceneController.hpp"
#include "objects/award.hpp"
#include "platform/App.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "player/player.hpp"
#include "sprites/movie.hpp"
#include "support/StagedGame.hpp"

namespace {

using platform::App;

class AwardRun : public testsupport::StagedGame {};

TEST_F(AwardRun, AHeartPickUpShowsAHeartThatRisesFadesAndIsReleased) {
    // A long start piece with a heart on the ball's way (the ball rolls at y 0.6).
    std::string levels =
        "start_0:0:0:20:0:7:block_0_0.4_2 block_6.4_0.4_2 block_12.8_0.4_2 block_19.2_0.4_2 "
        "item_6_0.62_3 \n";
    for (int bucket : {0, 1, 2, 9, 10})
        levels += "floor_" + std::to_string(bucket) + ":0:0:4:0:" + std::to_string(bucket) + ":block_0_0.4_2 \n";
    startGame(levels);
    ASSERT_NE(p, nullptr);
    App::instance().runFrames(1);
    ASSERT_NE(p->sceneController, nullptr);
    course::objectCollection& awards = p->sceneController->collection(course::awards);
    ASSERT_GT(awards.getArrayLength(), 0);
    p->health = 2;

    int f = 0;
    for (; f < 1200 && awards.currentObjectsLength == 0; ++f) App::instance().runFrames(1);
    ASSERT_EQ(awards.currentObjectsLength, 1) << "an award once the heart is collected";
    EXPECT_EQ(p->health, 3);
    const auto* a = dynamic_cast<game::award*>(awards.getCurrentObject(0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->sprite->getCurrentClipName(), "award_heart");
    EXPECT_NEAR(a->startPos.x, 6, 0.5f) << "where the heart was";
    const float startY = a->startPos.y;

    float highest = startY;
    int steps = 0;
    bool seen = false;
    for (; steps < 60 && awards.currentObjectsLength == 1; ++steps) {
        App::instance().runFrames(1);
        if (awards.currentObjectsLength == 0) break;
        seen = seen || a->gameObject().renderer()->visible();
        highest = std::max(highest, a->pos.y);
    }
    EXPECT_TRUE(seen) << "drawn while it lives";
    EXPECT_NEAR(highest - startY, 0.35f, 0.02f);
    EXPECT_EQ(awards.currentObjectsLength, 0) << "released by its age";
    EXPECT_NEAR(steps, 32, 2) << "about half a second";
    EXPECT_EQ(awards.waitingObjectsLength, awards.getArrayLength());
    EXPECT_FALSE(a->gameObject().renderer()->visible());
}

}  // namespace
