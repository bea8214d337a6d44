// The HUD in the real main scene, headless: the player's coins, distance and
// health reach the displays and hearts a player looks at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hudFixture.hpp"
#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"
#include "support/StagedGame.hpp"

namespace {

using game::player;
using platform::App;

class hudInGame : public testsupport::StagedGame {
protected:
    void SetUp() override {
        StagedGame::SetUp();
        // Every bucket holds one long flat floor piece: the ball just rolls.
        startGame(testsupport::stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "));
        hud = game::ui::findInstance();
    }

    std::string heartsShown() const {
        std::string out;
        for (game::movie* h : hud->hearts) out += h->getCurrentClipName().ends_with("_empty") ? 'e' : 'F';
        return out;
    }

    game::ui* hud = nullptr;
};

TEST_F(hudInGame, DistanceCoinsAndHeartsReachTheDisplays) {
    ASSERT_NE(p, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->coinPoints, nullptr);
    ASSERT_NE(hud->meters, nullptr);
    App::instance().runFrames(240);
    EXPECT_EQ(heartsShown(), "FFF");
    ASSERT_FALSE(p->dying.isDying);
    ASSERT_EQ(p->hurt.hurtTime, -1) << "protected";

    // A hurt empties the last heart.
    ASSERT_TRUE(p->getHurt(false));
    EXPECT_EQ(heartsShown(), "FFe");

    // The distance shows what the player ran, at once.
    ASSERT_GT(p->getDistance(), 0);
    EXPECT_EQ(hudFixture::numberShown(*hud->meters), std::to_string(p->getDistance()));

    // Collected coins count up on the counter; the run's total is known at once.
    const int before = p->run.runCoins;
    p->addRunCoins(1234);
    EXPECT_EQ(p->run.runCoins, before + 1234);
    App::instance().runFrames(200);
    const std::string total = std::to_string(before + 1234);
    EXPECT_EQ(hudFixture::numberShown(*hud->coinPoints),
              total.substr(0, total.size() - 3) + "." + total.substr(total.size() - 3));
}

}  // namespace
