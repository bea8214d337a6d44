// The local highscore table and the debug mail log.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Prefs.hpp"
#include "platform/Url.hpp"
#include "scores/emailLog.hpp"
#include "scores/gameCenter.hpp"

namespace {

using game::emailLog;
using game::gameCenter;
using platform::Prefs;

platform::LocalDateTime at(int y, int mo, int d, int h, int mi, int s) {
    platform::LocalDateTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return t;
}

std::vector<uint32_t> table() {
    std::vector<uint32_t> out;
    for (int i = 0; i < gameCenter::localHighscoreCountMax; ++i) out.push_back(gameCenter::getLocalScore(i));
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
}

class Highscores : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::resetInMemory();
        emailLog::clearLogString();
    }
    void fill(std::vector<uint32_t> scores) {
        for (size_t i = 0; i < scores.size(); ++i) gameCenter::setLocalScore(int(i), scores[i]);
    }
};

TEST_F(Highscores, AFirstScoreFillsSlotZeroWithItsDateTimeAndName) {
    EXPECT_EQ(gameCenter::addLocalHighscore(1234, at(2015, 7, 31, 14, 5, 9), false), 0);
    EXPECT_EQ(Prefs::getInt("localScore0"), 1234);
    EXPECT_EQ(Prefs::getInt("localScoreDate0"), 20150731);
    EXPECT_EQ(Prefs::getInt("localScoreTime0"), 140509);
    EXPECT_EQ(gameCenter::getLocalName(0), "me");
    EXPECT_EQ(gameCenter::getLocalDate(0), 20150731140509ULL);
    EXPECT_EQ(gameCenter::getLocalName(1), "not saved");
    EXPECT_EQ(gameCenter::getLocalScoreCount(), 1);
    EXPECT_EQ(emailLog::emailText(), "\nadding local highscore: 1234");
}

TEST_F(Highscores, InsertionKeepsTheTableSorted) {
    struct Case {
        std::vector<uint32_t> before;
        uint32_t points;
        bool skipIfExists;
        int slot;
        std::vector<uint32_t> after;
    };
    const std::vector<uint32_t> ten(10, 100);
    const Case cases[] = {
        {{900, 500, 100}, 500, false, 1, {900, 500, 500, 100}},
        {{900, 500, 100}, 500, true, -1, {900, 500, 100}},
        {{900, 500, 100}, 50, false, 3, {900, 500, 100, 50}},
        {{900, 500, 100}, 0, false, -1, {900, 500, 100}},
        {ten, 50, false, -1, ten},
        {ten, 101, false, 0, {101, 100, 100, 100, 100, 100, 100, 100, 100, 100}},  // the tenth drops out
    };
    for (const auto& c : cases) {
        Prefs::resetInMemory();
        fill(c.before);
        EXPECT_EQ(gameCenter::addLocalHighscore(c.points, at(2026, 1, 2, 3, 4, 5), c.skipIfExists), c.slot);
        EXPECT_EQ(table(), c.after) << c.points;
    }
}

TEST_F(Highscores, StoredValuesOutOfRangeReadSafely) {
    gameCenter::setLocalScore(0, 4000000000u);
    EXPECT_EQ(Prefs::getInt("localScore0"), 2147483647);
    Prefs::setInt("localScore1", -5);
    EXPECT_EQ(gameCenter::getLocalScore(1), 0u);
    EXPECT_EQ(gameCenter::getLocalDate(2), 0u);
    auto d = gameCenter::ulongToDate(20150731140509ULL);
    EXPECT_EQ(d, at(2015, 7, 31, 0, 0, 0));
}

TEST_F(Highscores, TheKnownBadBestScoreIsRepairedOnlyWhenOldEnough) {
    struct Case {
        platform::LocalDateTime date;
        uint32_t want;
    };
    for (const auto& c : {Case{at(2015, 7, 30, 23, 0, 0), 777}, Case{at(2015, 7, 31, 0, 0, 0), 19432}}) {
        Prefs::resetInMemory();
        fill({19432, 777});
        gameCenter::setLocalDate(0, c.date);
        gameCenter::fixBadScore();
        EXPECT_EQ(gameCenter::getLocalScore(0), c.want);
    }
}

TEST(EmailLog, TheMailCarriesTheEscapedTextAndStaysBounded) {
    emailLog::clearLogString();
    emailLog::SendEmail(0);
    ASSERT_FALSE(platform::Url::opened().empty());
    EXPECT_EQ(platform::Url::opened().back().substr(platform::Url::opened().back().find("&body=")), "&body=");
    emailLog::Log("a b");
    emailLog::SendEmail(0);
    EXPECT_NE(platform::Url::opened().back().find("&body=%0Aa%20b"), std::string::npos);
    // A long session keeps the newest lines within the capacity.
    std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) emailLog::Log(line + std::to_string(i));
    EXPECT_LE(emailLog::emailText().size(), emailLog::kCapacity);
    EXPECT_NE(emailLog::emailText().find(line + "199"), std::string::npos);
    EXPECT_EQ(emailLog::emailText().find(line + "0\n"), std::string::npos);
    emailLog::clearLogString();
}

TEST(Util, DotsGroupThousands) {
    const std::pair<long long, const char*> cases[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"}};
    for (auto [n, want] : cases) EXPECT_EQ(game::addDotsToNumber(n), want);
}

}  // namespace
