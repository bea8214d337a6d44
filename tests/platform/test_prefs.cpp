#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "platform/Trace.hpp"

using platform::Log;
using platform::Prefs;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test; the store is detached from it afterwards.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ball-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        Log::setQuiet(true);
        Log::beginCapture();
    }
    void TearDown() override {
        Log::endCapture();
        Log::setQuiet(false);
        Prefs::resetInMemory();
        fs::remove_all(dir);
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    int errorLines() const {
        int n = 0;
        for (const auto& l : Log::captured()) n += l.isError;
        return n;
    }

    fs::path dir, file;
};

TEST_F(PrefsFile, RoundTripKeepsTypesAndWritesPlainJson) {
    Prefs::open(file);
    Prefs::setInt("coinsCount", 1234);
    Prefs::setInt("negative", -7);
    Prefs::setFloat("musicSettingsVolume", 0.25f);
    Prefs::setFloat("whole", 2.0f);
    Prefs::setString("localScoreName0", "me \"quoted\" \u00e9\n");
    ASSERT_TRUE(Prefs::save());

    // Tools read the file directly: a flat object, integers as JSON integers.
    auto j = nlohmann::json::parse(*platform::readFile(file));
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j["coinsCount"].is_number_integer());
    EXPECT_EQ(j["coinsCount"], 1234);
    EXPECT_TRUE(j["whole"].is_number_float());
    EXPECT_TRUE(j["localScoreName0"].is_string());

    Prefs::resetInMemory();
    Prefs::open(file);
    EXPECT_EQ(Prefs::getInt("coinsCount"), 1234);
    EXPECT_EQ(Prefs::getInt("negative"), -7);
    EXPECT_EQ(Prefs::getFloat("musicSettingsVolume"), 0.25f);
    EXPECT_EQ(Prefs::getFloat("whole"), 2.0f);
    EXPECT_EQ(Prefs::getString("localScoreName0"), "me \"quoted\" \u00e9\n");
    EXPECT_EQ(errorLines(), 0);
}

TEST(Prefs, TypedGetsFallBackAndSetsReplaceTheType) {
    Prefs::resetInMemory();
    EXPECT_FALSE(Prefs::hasKey("alreadyTriedToFixBadScore"));
    EXPECT_EQ(Prefs::getInt("timesToNextDialogShowing", 10), 10);
    EXPECT_EQ(Prefs::getString("localScoreName3", "not saved"), "not saved");
    Prefs::setInt("k", 5);
    EXPECT_EQ(Prefs::getFloat("k", -1.0f), -1.0f);  // wrong type: the fallback
    EXPECT_EQ(Prefs::getString("k", "x"), "x");
    Prefs::setString("k", "five");
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
    EXPECT_EQ(Prefs::getString("k"), "five");
    EXPECT_TRUE(Prefs::hasKey("k"));
    EXPECT_TRUE(Prefs::save());  // no file: nothing to write, not a failure
    Prefs::resetInMemory();
}

// Every write is traced with its key and the value as the file will hold it, every
// save as one event.
TEST_F(PrefsFile, WritesAndSavesAreTraced) {
    const fs::path trace = dir / "trace.jsonl";
    ASSERT_TRUE(platform::Trace::open(trace.string()));
    Prefs::open(file);
    Prefs::setInt("coinsCount", 120);
    Prefs::setFloat("musicSettingsVolume", 0.1f);
    Prefs::setString("localScoreName0", "me");
    Prefs::deleteKey("coinsCount");
    Prefs::deleteKey("never-there");  // nothing written, nothing traced
    Prefs::save();
    Prefs::saveIfDirty();  // nothing changed since: no save
    platform::Trace::endFrame(3, "prefs");
    platform::Trace::close();
    std::ifstream in(trace);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto events = nlohmann::json::parse(line)["events"];
    const auto want = nlohmann::json::parse(R"([
        {"type": "pref", "key": "coinsCount", "value": 120},
        {"type": "pref", "key": "musicSettingsVolume", "value": 0.1},
        {"type": "pref", "key": "localScoreName0", "value": "me"},
        {"type": "pref", "key": "coinsCount", "value": null},
        {"type": "save"}])");
    EXPECT_EQ(events, want);
}

TEST_F(PrefsFile, DamagedFilesFallBackToBackupThenDefaults) {
    const std::string good = R"({"coinsCount": 77, "ballType": 3})";
    struct Case {
        const char* name;
        const char* main;    // nullptr: no file
        const char* backup;  // nullptr: no file
        int wantCoins;       // -1: defaults
    };
    const Case cases[] = {
        {"garbage, good backup", "\x01\xff not json", good.c_str(), 77},
        {"truncated, good backup", "{\"coinsCount\": 12", good.c_str(), 77},
        {"missing, good backup", nullptr, good.c_str(), 77},
        {"garbage, no backup", "garbage", nullptr, -1},
        {"empty, damaged backup", "", "[1, 2", -1},
        {"array instead of object", "[1, 2, 3]", nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        fs::path bak = file;
        bak += ".bak";
        fs::remove(bak);
        if (c.main) write(file, c.main);
        if (c.backup) write(bak, c.backup);
        Log::beginCapture();
        Prefs::open(file);
        EXPECT_EQ(Prefs::getInt("coinsCount", -1), c.wantCoins);
        EXPECT_EQ(errorLines(), 1) << "one clear log line";
        if (c.wantCoins < 0) {
            EXPECT_EQ(Prefs::keyCount(), 0);
        }

        // The next save repairs the main file; a damaged file never becomes the backup.
        Prefs::setInt("ballType", 5);
        ASSERT_TRUE(Prefs::save());
        Prefs::open(file);
        EXPECT_EQ(Prefs::getInt("ballType"), 5);
        if (c.backup && c.wantCoins >= 0) {
            auto b = nlohmann::json::parse(*platform::readFile(bak), nullptr, false);
            EXPECT_FALSE(b.is_discarded());
        }
    }
}

TEST_F(PrefsFile, SaveKeepsThePreviousGoodCopy) {
    Prefs::open(file);
    Prefs::setInt("coinsCount", 1);
    ASSERT_TRUE(Prefs::save());
    Prefs::setInt("coinsCount", 2);
    ASSERT_TRUE(Prefs::save());
    auto bak = nlohmann::json::parse(*platform::readFile(Prefs::backupFile()));
    EXPECT_EQ(bak["coinsCount"], 1);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(PrefsFile, BackupIsNeverRefreshedFromAFileWithFewerKeys) {
    write(file, R"({"coinsCount": 5, "ballType": 2, "playerType": 1})");
    Prefs::open(file);
    Prefs::deleteKey("ballType");
    ASSERT_TRUE(Prefs::save());  // the loaded file, 3 keys, becomes the backup
    Prefs::setInt("coinsCount", 6);
    ASSERT_TRUE(Prefs::save());  // the 2-key file must not replace it
    auto bak = nlohmann::json::parse(*platform::readFile(Prefs::backupFile()));
    EXPECT_EQ(bak.size(), 3u);
    EXPECT_EQ(bak["coinsCount"], 5);
    auto now = nlohmann::json::parse(*platform::readFile(file));
    EXPECT_EQ(now.size(), 2u);
    EXPECT_EQ(now["coinsCount"], 6);
}

TEST_F(PrefsFile, SaveIntoAnUnwritableFolderFailsWithALogLine) {
    write(dir / "not-a-folder", "x");
    Prefs::open(dir / "not-a-folder" / "prefs.json");
    Prefs::setInt("coinsCount", 3);
    EXPECT_FALSE(Prefs::save());
    EXPECT_GE(errorLines(), 1);
    EXPECT_EQ(Prefs::getInt("coinsCount"), 3);  // the values stay in memory
}

// A child saves in a loop and is killed with SIGKILL at random moments. Every
// file left behind must load and hold one complete state the child wrote, and
// states never go backwards from one kill to the next.
TEST_F(PrefsFile, SurvivesSigkillDuringSave) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> waitUs(0, 15000);
    int lastSeen = -1;
    int killedMidSave = 0;              // rounds that left a temporary file: the kill hit a save
    const std::string pad(20000, 'p');  // makes each save long enough to be hit mid-write
    for (int round = 0; round < 40; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::setQuiet(true);
            Prefs::open(file);
            for (int i = Prefs::getInt("counter", 0) + 1;; ++i) {
                Prefs::setInt("counter", i);
                Prefs::setString("payload", std::to_string(i) + pad);
                Prefs::setInt("check", i);
                if (!Prefs::save()) ::_exit(3);
            }
        }
        // Every eighth round waits long enough for several saves even where
        // fsync is slow, so the states must move on.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 8 == 7 ? 100000 : 1000 + waitUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.tmp-", 0) == 0) {
                ++killedMidSave;
                break;
            }
        // The main file itself is always complete (rename is atomic).
        if (fs::exists(file)) {
            auto j = nlohmann::json::parse(*platform::readFile(file), nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << "round " << round;
        }
        Log::beginCapture();
        Prefs::open(file);
        EXPECT_EQ(errorLines(), 0) << "round " << round;
        int counter = Prefs::getInt("counter", 0);
        EXPECT_EQ(Prefs::getInt("check", 0), counter);
        if (counter > 0) {
            EXPECT_EQ(Prefs::getString("payload"), std::to_string(counter) + pad);
        }
        EXPECT_GE(counter, lastSeen);
        lastSeen = counter;
        Prefs::resetInMemory();  // lets go of the lock before the next child takes it
    }
    EXPECT_GT(lastSeen, 0) << "the child never finished a save";
    RecordProperty("killedMidSave", killedMidSave);
}

}  // namespace
