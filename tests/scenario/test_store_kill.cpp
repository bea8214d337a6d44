// The real game binary buys a rider in the store from scripted taps and is
// killed with SIGKILL the moment the purchase is logged: the preference file
// read afterwards never holds the rider without its price taken.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCoins = 60000;

class StoreKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ball-store-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> common() const {
        return {std::string(BALL_BINARY_DIR) + "/ball",
                "--headless",
                "--seed",
                "1",
                "--start",
                "store",
                "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight),
                "--assets",
                BALL_ASSET_DIR};
    }

    /// Runs the game with these extra arguments, reading stderr; kills it on the
    /// first line that starts with killAt. Returns that line ("" when none came).
    std::string runAndKillAt(std::vector<std::string> extra, const std::string& killAt) {
        std::vector<std::string> args = common();
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0) return "";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            return "";
        }
        std::string found, pending;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (found.empty() && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            pending.append(buf, size_t(n));
            for (size_t eol; found.empty() && (eol = pending.find('\n')) != std::string::npos;
                 pending.erase(0, eol + 1))
                if (pending.compare(0, killAt.size(), killAt) == 0) {
                    ::kill(pid, SIGKILL);
                    found = pending.substr(0, eol);
                }
        }
        if (found.empty()) ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        return found;
    }

    /// The store's button rectangles (pixels, origin bottom-left) from a short traced run.
    std::map<std::string, std::vector<float>> storeButtons() {
        const fs::path trace = dir / "buttons.jsonl";
        std::vector<std::string> args = common();
        for (const char* a : {"--frames", "3", "--trace"}) args.push_back(a);
        args.push_back(trace.string());
        std::string cmd;
        for (const auto& a : args) cmd += "'" + a + "' ";
        EXPECT_EQ(std::system((cmd + "2>/dev/null").c_str()), 0) << cmd;
        std::map<std::string, std::vector<float>> rects;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json frameLine = nlohmann::json::parse(line);
            for (const auto& e : frameLine["events"])
                if (e.value("type", std::string()) == "button" && e.value("screen", std::string()) == "store")
                    rects[e["name"].get<std::string>()] = e["rect"].get<std::vector<float>>();
        }
        return rects;
    }

    nlohmann::json prefs() const {
        std::ifstream in(dir / "prefs.json");
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() ? j : nlohmann::json::object();
    }

    fs::path dir;
};

TEST_F(StoreKill, AKillAroundARiderPurchaseNeverLeavesItOwnedWithTheCoinsKept) {
    const auto rects = storeButtons();
    ASSERT_TRUE(rects.count("right") && rects.count("player"));
    // Input scripts give fractions of the screen from the top-left corner.
    auto at = [](const std::vector<float>& r) {
        return std::to_string((r[0] + r[2]) / 2 / kWidth) + " " + std::to_string(1 - (r[1] + r[3]) / 2 / kHeight);
    };
    {
        std::ofstream script(dir / "buy.txt");
        script << "5 down " << at(rects.at("right")) << "\n6 up\n"     // to the second rider
               << "10 down " << at(rects.at("player")) << "\n11 up\n"  // its button: the question
               << "60 key return\n";                                   // yes
    }
    // Killed once just before the purchase is written and once just after it was saved.
    for (const char* killAt : {"buy player: ", "bought and saved"}) {
        SCOPED_TRACE(killAt);
        std::ofstream(dir / "prefs.json", std::ios::trunc) << "{\"coinsCount\": " << kCoins << "}";
        const std::string line = runAndKillAt({"--log", "--frames", "1000000", "--prefs", (dir / "prefs.json").string(),
                                               "--input", (dir / "buy.txt").string()},
                                              killAt);
        ASSERT_FALSE(line.empty()) << "the purchase was not reached";
        const nlohmann::json p = prefs();
        const bool owned = p.value("playerB_bought", 0) == 1;
        const int coins = p.value("coinsCount", -1);
        EXPECT_EQ(coins, owned ? kCoins - 50000 : kCoins);
        if (std::string(killAt) == "bought and saved") {
            EXPECT_TRUE(owned);
        }
    }
}

}  // namespace
