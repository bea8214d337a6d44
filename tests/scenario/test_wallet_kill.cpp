// The real game binary, killed with SIGKILL the moment its wallet has changed,
// keeps the coins: the preference file read afterwards holds the new amount.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A start piece with five coins on the floor and a gap after it: a run without
// input collects the coins and falls, and the run's end credits them.
constexpr const char* kLevels =
    "start_0:0:0:12.8:0:7:block_0_0.4_2 block_8_0.4_2 coinCol_2_0.6_2_5_0_1_5_0.6 \n"
    "floor_0:0:0:6.4:0:0:block_0_0.4_2 \nfloor_1:0:0:6.4:0:1:block_0_0.4_2 \nfloor_2:0:0:6.4:0:2:block_0_0.4_2 \n"
    "floor_9:0:0:6.4:0:9:block_0_0.4_2 \nfloor_10:0:0:6.4:0:10:block_0_0.4_2 \n";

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
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, ball.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            ::close(pipeFds[0]);
            return -1;
        }

        int total = -1;
        std::string pending;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (total < 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
            if (n <= 0) break;  // the game ended by itself
            pending.append(buf, size_t(n));
            for (size_t eol; total < 0 && (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
                const std::string line = pending.substr(0, eol);
                // "wallet: +N coins, M in total, saved"
                if (line.rfind("wallet: ", 0) != 0) continue;
                ::kill(pid, SIGKILL);
                const auto comma = line.find(", ");
                total = std::stoi(line.substr(comma + 2));
                EXPECT_NE(line.find(" in total, saved"), std::string::npos) << line;
            }
        }
        if (total < 0) ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipeFds[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was not killed but ended";
        return total;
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
