// The wallet: saturating arithmetic, ownership, purchases, the checked stored
// choices, and that every change is on disk before the call returns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "player/wallet.hpp"

namespace {

namespace fs = std::filesystem;
using game::ballType;
using game::playerType;
using game::wallet;
using platform::Log;
using platform::Prefs;

// A store backed by a file of its own, so a test can read what reached the disk.
class Wallet : public ::testing::Test {
protected:
    // The process id and test name in the path keep parallel runs and neighbouring tests apart.
    // The directory is emptied first because a process id can come round again, and a leftover
    // prefs.json would then give the test a stored wallet. Capture starts last, so the log holds
    // only what the test itself causes.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ball-wallet-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Prefs::open(dir / "prefs.json");
        Log::setQuiet(true);
        Log::beginCapture();
    }
    void TearDown() override {
        Log::endCapture();
        Log::setQuiet(false);
        Prefs::resetInMemory();
        fs::remove_all(dir);
    }
    // The store as the file holds it now.
    nlohmann::json onDisk() const {
        // A file not yet written reads as an empty object, so lookups fall back to their defaults.
        // Parsing runs with exceptions off; a malformed file gives a discarded value, on which the
        // callers' value() throws, so the test still fails.
        std::ifstream in(dir / "prefs.json");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in, nullptr, false);
    }
    static int errorLines() {
        // Each isError flag adds 0 or 1; other captured lines don't count.
        int n = 0;
        for (const auto& l : Log::captured()) n += l.isError;
        return n;
    }
    fs::path dir;
};

TEST_F(Wallet, AddingCoinsSaturatesAndIsSavedAtOnce) {
    struct Case {
        std::optional<int> stored;  // nullopt: no "coinsCount" yet
        int add;
        int after;
        int errors;  // log lines for a corrected value
    };
    // Rows sit on both sides of each limit: 500 - 500 reaches 0 without a log line, while 500 -
    // 501 is clamped to 0 and logs one. The -40 row expects 100, not 60, because the damaged
    // balance is replaced by 0 before the addition.
    const Case cases[] = {
        {std::nullopt, 0, 0, 0},
        {std::nullopt, 250, 250, 0},
        {1000, 234, 1234, 0},
        {3000, -1000, 2000, 0},  // a revive's price
        {500, -500, 0, 0},
        {500, -501, 0, 1},  // never below 0
        {INT_MAX - 10, 10, INT_MAX, 0},
        {INT_MAX - 10, 11, INT_MAX, 1},  // never past 2^31 - 1
        {INT_MAX, INT_MAX, INT_MAX, 1},
        {-40, 100, 100, 1},  // a damaged negative wallet counts as empty
        {0, INT_MIN, 0, 1},
    };
    for (const auto& c : cases) {
        // Without this, a nullopt row would start from the balance the row before it left behind.
        Prefs::deleteKey("coinsCount");
        if (c.stored) Prefs::setInt("coinsCount", *c.stored);
        Prefs::save();
        // Restarts the capture so that errorLines() counts this row alone.
        Log::beginCapture();
        const std::string label = std::to_string(c.stored.value_or(-1)) + " + " + std::to_string(c.add);
        EXPECT_EQ(wallet::addCoins(c.add), c.after) << label;
        EXPECT_EQ(wallet::getCoinsAmount(), c.after) << label;
        EXPECT_EQ(errorLines(), c.errors) << label;
        EXPECT_FALSE(Prefs::isDirty()) << label;
        // The default of -1 is no expected balance, so a missing key fails; even adding 0 to an
        // absent wallet must write the key.
        EXPECT_EQ(onDisk().value("coinsCount", -1), c.after) << label;
    }
}

TEST_F(Wallet, ADamagedWalletIsCorrectedOnceWhenRead) {
    Prefs::setInt("coinsCount", -5);
    EXPECT_EQ(wallet::getCoinsAmount(), 0);
    EXPECT_EQ(wallet::getCoinsAmount(), 0);
    // Two reads but one line: the first read stores the corrected 0, so the second finds nothing
    // to mend.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_EQ(onDisk().value("coinsCount", -1), 0);
}

TEST_F(Wallet, OwnershipComesFromTheBoughtFlags) {
    EXPECT_TRUE(wallet::isBallBought(ballType::ballA));  // the first of each is always owned
    EXPECT_TRUE(wallet::isPlayerBought(playerType::playerA));
    EXPECT_FALSE(wallet::isBallBought(ballType::ballB));
    EXPECT_FALSE(wallet::hasBoughtAnyBall());
    EXPECT_FALSE(wallet::hasBoughtAnyPlayer());

    struct Case {
        const char* key;
        bool anyBall, anyPlayer;
    };
    // Flags for ballA and playerA must not count as purchases, since those two are owned from the
    // start.
    for (const Case c : {Case{"ballA_bought", false, false}, Case{"playerA_bought", false, false},
                         Case{"ballX_bought", true, false}, Case{"playerC_bought", false, true},
                         Case{"playerD_bought", false, true}, Case{"ballB_bought", true, false}}) {
        // Clears the flag of the row before; otherwise ballX_bought would still make
        // hasBoughtAnyBall() true in the playerC row.
        Prefs::resetInMemory();
        Prefs::setInt(c.key, 1);
        EXPECT_EQ(wallet::hasBoughtAnyBall(), c.anyBall) << c.key;
        EXPECT_EQ(wallet::hasBoughtAnyPlayer(), c.anyPlayer) << c.key;
    }
    // A flag that is present but 0 does not mean owned. The name and the enum value must both lead
    // to the same flag.
    Prefs::setInt("ballK_bought", 0);
    EXPECT_FALSE(wallet::isBallBought("ballK"));
    Prefs::setInt("ballK_bought", 1);
    EXPECT_TRUE(wallet::isBallBought("ballK"));
    EXPECT_TRUE(wallet::isBallBought(ballType::ballK));
}

TEST_F(Wallet, ABuyTakesThePriceAndSetsTheFlagInOneSave) {
    wallet::addCoins(60000);
    // One coin more than the balance and a negative price are both refused, leaving flag and coins
    // untouched.
    EXPECT_FALSE(wallet::buy("playerB", 60001));
    EXPECT_FALSE(wallet::buy("playerB", -1));
    EXPECT_FALSE(wallet::isPlayerBought(playerType::playerB));
    EXPECT_EQ(wallet::getCoinsAmount(), 60000);

    ASSERT_TRUE(wallet::buy("playerB", 50000));
    EXPECT_FALSE(Prefs::isDirty());
    // One snapshot of the file serves both checks, so the reduced balance (60000 - 50000) and the
    // flag must have arrived together.
    const auto disk = onDisk();
    EXPECT_EQ(disk.value("coinsCount", -1), 10000);
    EXPECT_EQ(disk.value("playerB_bought", 0), 1);
    EXPECT_TRUE(wallet::isPlayerBought(playerType::playerB));

    ASSERT_TRUE(wallet::buy("ballQ", 10000));  // the last coin can be spent
    EXPECT_EQ(onDisk().value("coinsCount", -1), 0);
    EXPECT_TRUE(wallet::isBallBought(ballType::ballQ));
}

TEST_F(Wallet, StoredChoicesOutOfRangeOrNotOwnedReadAsTheFirst) {
    struct Case {
        int storedPlayer, storedBall;
        const char* owned;  // a bought flag set beforehand, or nullptr
        playerType player;
        ballType ball;
        int errors;
    };
    // Player and ball are corrected independently, one log line each: 3/23 keeps the player but
    // drops the unowned ball, while 4/24 is out of range for both and logs two. Stored 3 means
    // playerC, so player numbers don't follow the letters.
    const Case cases[] = {
        {0, 0, nullptr, playerType::playerA, ballType::ballA, 0},
        {3, 23, "playerC_bought", playerType::playerC, ballType::ballA, 1},  // ballX not owned
        {1, 7, "ballH_bought", playerType::playerA, ballType::ballH, 1},     // playerB not owned
        {4, 24, nullptr, playerType::playerA, ballType::ballA, 2},
        {-1, -1, nullptr, playerType::playerA, ballType::ballA, 2},
        {INT_MIN, INT_MAX, nullptr, playerType::playerA, ballType::ballA, 2},
    };
    for (const auto& c : cases) {
        Prefs::resetInMemory();
        // The flag must be in place before the first read, because reading an unowned choice
        // overwrites it with the first.
        if (c.owned) Prefs::setInt(c.owned, 1);
        Prefs::setInt("playerType", c.storedPlayer);
        Prefs::setInt("ballType", c.storedBall);
        Log::beginCapture();
        const std::string label = std::to_string(c.storedPlayer) + "/" + std::to_string(c.storedBall);
        EXPECT_EQ(wallet::chosenPlayer(), c.player) << label;
        EXPECT_EQ(wallet::chosenBall(), c.ball) << label;
        EXPECT_EQ(errorLines(), c.errors) << label;
        // The correction is stored, so reading again says nothing more.
        EXPECT_EQ(Prefs::getInt("playerType", -9), int(c.player)) << label;
        // No expected choice equals -9, so a missing key can't pass as a stored correction.
        EXPECT_EQ(Prefs::getInt("ballType", -9), int(c.ball)) << label;
        wallet::chosenPlayer();
        wallet::chosenBall();
        EXPECT_EQ(errorLines(), c.errors) << label;
    }
}

}  // namespace
