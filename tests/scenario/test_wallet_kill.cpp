// The real game binary, killed with SIGKILL the moment its wallet has changed,
// keeps the coins: the preference file read afterwards holds the new amount.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/KillOnLine.hpp"
#include "support/StagedGame.hpp"

namespace {

namespace fs = std::filesystem;

// A start piece with five coins on the floor and a gap after it: a run without
// input collects the coins and falls, and the run's end credits them.
const std::string kLevels = testsupport::stagedLevels("block_0_0.4_2 block_8_0.4_2 coinCol_2_0.6_2_5_0_1_5_0.6 ");

class WalletKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ball-wallet-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "levels.txt") << kLevels;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Starts the game, waits for its first wallet line on stderr and kills it at
    /// once. Returns the total the line reported, or -1 when none came in time.
    int runUntilWalletChangesThenKill() {
        const std::string ball = std::string(BALL_BINARY_DIR) + "/ball";
        std::vector<std::string> args = {ball,
                                         "--headless",
                                         "--log",
                                         "--seed",
                                         "1",
                                         "--start",
                                         "game",
                                         "--frames",
                                         "1000000",
                                         "--assets",
                                         BALL_ASSET_DIR,
                                         "--prefs",
                                         (dir / "prefs.json").string(),
                                         "--levels",
                                         (dir / "levels.txt").string()};
        const testsupport::KilledRun run = testsupport::runAndKillOnLine(std::move(args), "wallet: ");
        EXPECT_TRUE(run.killed) << "the game was not killed but ended";
        if (run.line.empty()) return -1;
        // "wallet: +N coins, M in total, saved"
        EXPECT_NE(run.line.find(" in total, saved"), std::string::npos) << run.line;
        return std::stoi(run.line.substr(run.line.find(", ") + 2));
    }

    int storedCoins() const {
        std::ifstream in(dir / "prefs.json");
        if (!in) return -1;
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() ? j.value("coinsCount", -1) : -1;
    }

    fs::path dir;
};

TEST_F(WalletKill, CoinsCreditedAtARunsEndSurviveAKillAndAddUp) {
    const int first = runUntilWalletChangesThenKill();
    ASSERT_GT(first, 0) << "no run ended with coins";
    EXPECT_EQ(storedCoins(), first);
    // The next start reads that wallet and the next run's coins are added to it.
    const int second = runUntilWalletChangesThenKill();
    EXPECT_EQ(second, 2 * first);
    EXPECT_EQ(storedCoins(), second);
}

}  // namespace
