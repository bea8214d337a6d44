// The real main scene, headless: a row of coins on the ball's path is pulled
// in, credited to the run's coin counter and leaves the pool behind the view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "course/collectionType.hpp"
#include "course/sceneController.hpp"
#include "objects/coinCol.hpp"
#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "sound/soundController.hpp"
#include "support/StagedGame.hpp"

namespace {

using game::player;
using platform::App;

class CoinRun : public testsupport::StagedGame {
protected:
    /// The main scene on a start piece `start`; every other bucket holds a plain floor.
    void start(const std::string& startPiece) {
        startGame(testsupport::stagedLevels(startPiece));
        ASSERT_NE(p, nullptr);
        App::instance().runFrames(1);
        ASSERT_NE(p->sceneController, nullptr);
    }

    course::objectCollection& coinPool() { return p->sceneController->collection(course::coinCols); }
};

TEST_F(CoinRun, CoinsOnThePathAreCreditedAndTheCollectionIsReleased) {
    // Five coins at ball height from x 2 to 5, the middle one big.
    start("block_0_0.4_2 block_6.4_0.4_2 coinCol_2_0.6_2_5_1_1_5_0.6 ");
    ASSERT_GE(coinPool().getArrayLength(), 10);
    const int before = p->run.runCoins;
    int frames = 0;
    for (; frames < 300 && p->motion.pos.x < 2; ++frames) App::instance().runFrames(1);
    ASSERT_EQ(coinPool().currentObjectsLength, 1) << "the row is live when the ball comes near";
    auto* row = dynamic_cast<game::coinCol*>(coinPool().getCurrentObject(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count, 5);
    for (; frames < 600 && p->motion.pos.x < 6; ++frames) App::instance().runFrames(1);
    ASSERT_FALSE(p->dying.isDying);
    EXPECT_EQ(row->coinsLeft(), 0);
    EXPECT_EQ(p->run.runCoins - before, 4 * 20 + 50);
    // Once it has scrolled out of the view on the left, the pool takes it back.
    for (; frames < 1200 && coinPool().currentObjectsLength > 0; ++frames) App::instance().runFrames(1);
    EXPECT_EQ(coinPool().currentObjectsLength, 0);
    EXPECT_EQ(coinPool().waitingObjectsLength, coinPool().getArrayLength());
}

TEST_F(CoinRun, ACloseRowRaisesTheCoinSoundsPitch) {
    // Eleven coins 0.2 apart: each is collected within the chain time of the last.
    start("block_0_0.4_2 block_6.4_0.4_2 coinCol_2_0.6_2_11_0_1_4_0.6 ");
    auto* sound = ::soundController::getInstance();
    ASSERT_NE(sound, nullptr);
    const int before = p->run.runCoins;
    for (int f = 0; f < 600 && p->motion.pos.x < 5; ++f) App::instance().runFrames(1);
    EXPECT_EQ(p->run.runCoins - before, 11 * 20);
    EXPECT_GT(sound->collectCoinPitch, 1 + 5 * ::soundController::kCoinPitchStep);
}

TEST_F(CoinRun, ReachDependsOnHeightAndTheMagnet) {
    // The ball rolls at about y 0.6 and never jumps here.
    struct Case {
        const char* height;
        bool magnet;
        int credited;
    };
    const Case cases[] = {
        {"1.6", false, 0},   // a unit above: out of plain reach
        {"1.6", true, 100},  // within the magnet's 1.5
        {"2.5", true, 0},    // beyond even the magnet
    };
    for (const Case& c : cases) {
        const std::string y = c.height;
        start("block_0_0.4_2 block_6.4_0.4_2 coinCol_3_" + y + "_2_5_0_1_5_" + y + " ");
        if (c.magnet) {
            p->status = course::playerStatus::magnet;
            p->powerUp.statusTime = game::player::statusMaxTime;
        }
        const int before = p->run.runCoins;
        for (int f = 0; f < 600 && p->motion.pos.x < 7; ++f) App::instance().runFrames(1);
        ASSERT_FALSE(p->dying.isDying) << c.height;
        EXPECT_EQ(p->run.runCoins - before, c.credited) << c.height << (c.magnet ? " magnet" : "");
    }
}

}  // namespace
