// Heap allocations per frame in play, counted by the global operator new: the
// main scene, played by the bot or left alone until the ball falls, must not
// allocate once it has been set up; nor must the game-over screen that follows
// (without a trace file: the trace's events are built only when written).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/App.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "player/player.hpp"
#include "player/wallet.hpp"
#include "scene/Scenes.hpp"
#include "screens/end.hpp"
#include "support/CountingAllocator.hpp"

namespace {

// The scene's first steps start its components (they find their collaborators
// and fill their pools there).
constexpr int kWarmUpFrames = 10;
constexpr int kMaxFrames = 3000;

class SetUpGame : public ::testing::Test {
protected:
    void startGame(bool bot) {
        platform::Log::setQuiet(true);
        app.reset();
        platform::Prefs::resetInMemory();  // no preference file, as in a headless run without --prefs
        auto& o = app.mutableOptions();
        o.headless = true;
        o.seed = 7;
        o.seedSet = true;
        o.assetsDir = BALL_ASSET_DIR;
        o.start = "game";
        o.autoplay = bot;
        std::string error;
        ASSERT_EQ(platform::applyOptions(app, error), 0) << error;
        scene::registerScenes(app);
        const uint64_t beforeSetUp = bench::allocationCount();
        app.loadSceneNow("ball");
        app.runFrames(kWarmUpFrames);
        ASSERT_GT(bench::allocationCount(), beforeSetUp) << "the counter sees the set-up's allocations";
        p = app.scene()->find<game::player>();
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override {
        app.reset();
        platform::Prefs::resetInMemory();
        platform::Log::setQuiet(false);
    }
    platform::App& app = platform::App::instance();
    game::player* p = nullptr;
};

struct Case {
    const char* what;
    bool bot;
};

class FrameAllocations : public SetUpGame, public ::testing::WithParamInterface<Case> {};

TEST_P(FrameAllocations, NoneInPlayAfterSetUp) {
    ASSERT_NO_FATAL_FAILURE(startGame(GetParam().bot));
    const float startX = p->motion.pos.x;
    uint64_t allocations = 0;
    int played = 0;
    for (; played < kMaxFrames && !p->run.gameOverUp; ++played) {
        const uint64_t before = bench::allocationCount();
        app.runFrames(1);
        if (!p->run.gameOverUp) allocations += bench::allocationCount() - before;
    }
    EXPECT_EQ(allocations, 0u) << GetParam().what << ": " << allocations << " in " << played << " frames";
    if (GetParam().bot) {
        EXPECT_EQ(played, kMaxFrames) << "the bot plays the whole stretch";
        EXPECT_GT(p->motion.pos.x, startX + 100) << "the run is really played";
    } else {
        EXPECT_GT(played, 300) << "the ball rolls a while before it falls";
        EXPECT_TRUE(p->run.gameOverUp) << "the ball falls into the first gap";
    }
}

INSTANTIATE_TEST_SUITE_P(Play, FrameAllocations, ::testing::Values(Case{"bot", true}, Case{"idle", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The idle run's end: the frame the ball is lost in, the game-over screen's
// drop-in, its revive countdown running out and the scores saved.
TEST_F(SetUpGame, TheGameOverScreenAppearsWithoutAllocating) {
    ASSERT_NO_FATAL_FAILURE(startGame(false));
    uint64_t allocations = 0;
    for (int i = 0; i < kMaxFrames && !p->run.gameOverUp; ++i) {
        const uint64_t before = bench::allocationCount();
        app.runFrames(1);
        allocations = bench::allocationCount() - before;  // the last one is the frame the run ends in
    }
    ASSERT_TRUE(p->run.gameOverUp);
    const uint64_t before = bench::allocationCount();
    app.runFrames(300);
    allocations += bench::allocationCount() - before;
    const game::end* screen = game::end::findInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->status, game::endStatus::here);
    EXPECT_TRUE(screen->alreadySavedScores) << "the countdown ran out and the scores were saved";
    EXPECT_EQ(allocations, 0u);
}

// The run's end credits the wallet; without a preference file that is the
// coins key's first write, which takes an entry the store made ahead.
TEST_F(SetUpGame, TheWalletsFirstCreditAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(startGame(false));
    ASSERT_FALSE(platform::Prefs::hasKey("coinsCount"));
    const int64_t coins = game::wallet::getCoinsAmount();
    const uint64_t before = bench::allocationCount();
    game::wallet::addCoins(12);
    EXPECT_EQ(bench::allocationCount() - before, 0u);
    EXPECT_EQ(game::wallet::getCoinsAmount(), coins + 12);
}

}  // namespace
