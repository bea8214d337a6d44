// The real game binary buys a rider in the store from scripted taps and is
// killed with SIGKILL the moment the purchase is logged: the preference file
// read afterwards never holds the rider without its price taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/KillOnLine.hpp"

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

    /// Runs the game with these extra arguments; kills it on the first stderr
    /// line that starts with killAt. Returns that line ("" when none came).
    std::string runAndKillAt(std::vector<std::string> extra, const std::string& killAt) {
        std::vector<std::string> args = common();
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::runAndKillOnLine(std::move(args), killAt).line;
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
