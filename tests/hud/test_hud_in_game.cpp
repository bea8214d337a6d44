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
#include "player/playerHooks.hpp"
#include "scene/Scenes.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace {

using game::player;
using platform::App;

class hudInGame : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Prefs::resetInMemory();
        // Every bucket holds one long flat floor piece: the ball just rolls.
        std::string levels = "start_0:0:0:12.8:0:7:block_0_0.4_2 block_6.4_0.4_2 \n";
        for (int bucket : {0, 1, 2, 9, 10})
            levels += "floor_" + std::to_string(bucket) + ":0:0:6.4:0:" + std::to_string(bucket) + ":block_0_0.4_2 \n";
        std::ofstream(levelFile_) << levels;
        auto& app = App::instance();
        app.reset();
        player::start_pos = {0, 0};
        auto& opt = app.mutableOptions();
        opt.headless = true;
        opt.start = "game";
        opt.levels = levelFile_.string();
        opt.assetsDir = BALL_ASSET_DIR;
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        scene::registerScenes(app);
        app.loadSceneNow("ball");
        p = player::getInstance();
        hud = game::ui::findInstance();
    }
    void TearDown() override {
        App::instance().reset();
        player::start_pos = {0, 0};
        platform::Log::setQuiet(false);
        std::filesystem::remove(levelFile_);
    }

    std::string heartsShown() const {
        std::string out;
        for (game::movie* h : hud->hearts) out += h->getCurrentClipName().ends_with("_empty") ? 'e' : 'F';
        return out;
    }

    player* p = nullptr;
    game::ui* hud = nullptr;
    std::filesystem::path levelFile_ =
        std::filesystem::temp_directory_path() / ("hud_levels_" + std::to_string(::getpid()) + ".txt");
};

TEST_F(hudInGame, DistanceCoinsAndHeartsReachTheDisplays) {
    ASSERT_NE(p, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->coinPoints, nullptr);
    ASSERT_NE(hud->meters, nullptr);
    App::instance().runFrames(240);
    EXPECT_EQ(heartsShown(), "FFF");
    ASSERT_FALSE(p->isDying);
    ASSERT_EQ(p->hurtTime, -1) << "protected";

    // A hurt empties the last heart.
    ASSERT_TRUE(p->getHurt(false));
    EXPECT_EQ(heartsShown(), "FFe");

    // The distance shows what the player ran, at once.
    ASSERT_GT(p->getDistance(), 0);
    EXPECT_EQ(hudFixture::numberShown(*hud->meters), std::to_string(p->getDistance()));

    // Collected coins count up on the counter; the run's total is known at once.
    const int before = game::later::coinCounterValue();
    game::later::coinCounterAdd(1234);
    EXPECT_EQ(game::later::coinCounterValue(), before + 1234);
    App::instance().runFrames(200);
    const std::string total = std::to_string(before + 1234);
    EXPECT_EQ(hudFixture::numberShown(*hud->coinPoints), total.substr(0, total.size() - 3) + "." + total.substr(total.size() - 3));

}

}  // namespace
