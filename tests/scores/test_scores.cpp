// The local highscore table and the debug mail log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Log.hpp"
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

// Reads back the slots through getLocalScore and cuts trailing zeros, so an expected table lists
// only its filled slots. A zero counts as an empty slot here, yet one in front of a higher slot
// stays and would fail the comparison.
std::vector<uint32_t> table() {
    std::vector<uint32_t> out;
    for (int i = 0; i < gameCenter::localHighscoreCountMax; ++i) out.push_back(gameCenter::getLocalScore(i));
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
}

// The preferences and the mail log are static state shared by the whole test program, so both are
// emptied before each test of this fixture.
class Highscores : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::resetInMemory();
        emailLog::clearLogString();
    }
    // Writes scores only, with no dates or names, and leaves slots past the end of the list as
    // they were. Callers that need an exact table reset the preferences first.
    void fill(std::vector<uint32_t> scores) {
        for (size_t i = 0; i < scores.size(); ++i) gameCenter::setLocalScore(int(i), scores[i]);
    }
};

TEST_F(Highscores, AFirstScoreFillsSlotZeroWithItsDateTimeAndName) {
    EXPECT_EQ(gameCenter::addLocalHighscore(1234, at(2015, 7, 31, 14, 5, 9), false), 0);
    EXPECT_EQ(Prefs::getInt("localScore0"), 1234);
    // Dates and times are stored as decimal digits: 2015 * 10000 + 7 * 100 + 31 = 20150731, and 14
    // * 10000 + 5 * 100 + 9 = 140509.
    EXPECT_EQ(Prefs::getInt("localScoreDate0"), 20150731);
    EXPECT_EQ(Prefs::getInt("localScoreTime0"), 140509);
    EXPECT_EQ(gameCenter::getLocalName(0), "me");
    // The combined form is date * 1000000 + time. Its 14 digits need a 64-bit value.
    EXPECT_EQ(gameCenter::getLocalDate(0), 20150731140509ULL);
    EXPECT_EQ(gameCenter::getLocalName(1), "not saved");
    EXPECT_EQ(gameCenter::getLocalScoreCount(), 1);
    // A log entry starts with its line break, so even the first line of the log has one in front.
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
    // The result is the slot taken, or -1 when the table stays as it was. An equal score goes in
    // front of the old one, so 500 lands in slot 1, unless skipIfExists refuses it. Zero is
    // refused even with free slots, and a full table refuses 50 when its lowest score is 100.
    const Case cases[] = {
        {{900, 500, 100}, 500, false, 1, {900, 500, 500, 100}},
        {{900, 500, 100}, 500, true, -1, {900, 500, 100}},
        {{900, 500, 100}, 50, false, 3, {900, 500, 100, 50}},
        {{900, 500, 100}, 0, false, -1, {900, 500, 100}},
        {ten, 50, false, -1, ten},
        {ten, 101, false, 0, {101, 100, 100, 100, 100, 100, 100, 100, 100, 100}},  // the tenth drops out
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not per case. Without this reset the 50 that the third case
        // leaves in slot 3 would still be there after the fourth fills slots 0 to 2.
        Prefs::resetInMemory();
        fill(c.before);
        EXPECT_EQ(gameCenter::addLocalHighscore(c.points, at(2026, 1, 2, 3, 4, 5), c.skipIfExists), c.slot);
        EXPECT_EQ(table(), c.after) << c.points;
    }
}

TEST_F(Highscores, StoredValuesOutOfRangeReadSafely) {
    // 4000000000 does not fit the signed int of the preferences. It has to stop at 2147483647, as
    // wrapping round would give a negative number.
    gameCenter::setLocalScore(0, 4000000000u);
    EXPECT_EQ(Prefs::getInt("localScore0"), 2147483647);
    Prefs::setInt("localScore1", -5);
    EXPECT_EQ(gameCenter::getLocalScore(1), 0u);
    EXPECT_EQ(gameCenter::getLocalDate(2), 0u);
    // The conversion keeps the day only: the 14:05:09 in the last six digits comes back as
    // midnight.
    auto d = gameCenter::ulongToDate(20150731140509ULL);
    EXPECT_EQ(d, at(2015, 7, 31, 0, 0, 0));
}

TEST_F(Highscores, TheStoredCountIsClampedToTheTableOnce) {
    platform::Log::setQuiet(true);
    for (auto [stored, want] : {std::pair{-3, 0}, std::pair{11, 10}, std::pair{INT_MAX, 10}, std::pair{7, 7}}) {
        Prefs::resetInMemory();
        Prefs::setInt("localScoreCount", stored);
        platform::Log::beginCapture();
        // The count is read twice but at most one line may be logged, so the correction has to
        // hold after the first read. The stored 7 is in range and logs nothing.
        EXPECT_EQ(gameCenter::getLocalScoreCount(), want) << stored;
        EXPECT_EQ(gameCenter::getLocalScoreCount(), want) << stored;
        EXPECT_EQ(platform::Log::captured().size(), stored == want ? 0u : 1u) << stored;
        platform::Log::endCapture();
    }
    // The quiet flag is global and would otherwise stay on for the tests that follow.
    platform::Log::setQuiet(false);
}

// An insert reaches the file before it returns; a score that does not enter the
// table writes nothing.
TEST_F(Highscores, AnInsertIsSavedAtOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("ball-scores-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Prefs::open(dir / "prefs.json");
    // Opens the file anew at each call, so the checks see what is on disk and not what is in
    // memory. A missing file reads as an empty object, and value() then gives its default.
    auto onDisk = [&] {
        std::ifstream in(dir / "prefs.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    };
    ASSERT_EQ(gameCenter::addLocalHighscore(800, at(2026, 12, 25, 18, 0, 0), false), 0);
    EXPECT_FALSE(Prefs::isDirty());
    EXPECT_EQ(onDisk().value("localScore0", 0), 800);
    EXPECT_EQ(onDisk().value("localScoreCount", 0), 1);
    EXPECT_EQ(onDisk().value("localScoreName0", ""), "me");
    // The higher score takes slot 0 and pushes 800 down to slot 1. Its time 18:01:00 is stored as
    // 180100.
    ASSERT_EQ(gameCenter::addLocalHighscore(900, at(2026, 12, 25, 18, 1, 0), false), 0);
    EXPECT_EQ(onDisk().value("localScore1", 0), 800);
    EXPECT_EQ(onDisk().value("localScoreTime0", 0), 180100);
    Prefs::resetInMemory();
    fs::remove_all(dir);
}

TEST_F(Highscores, TheKnownBadBestScoreIsRepairedOnlyWhenOldEnough) {
    struct Case {
        platform::LocalDateTime date;
        uint32_t want;
    };
    // The limit is the start of 31 July 2015. One hour earlier the 19432 goes and 777 is read from
    // slot 0; at midnight exactly it stays.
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
    // Stops the test here when no URL was opened, as back() on an empty list is undefined.
    ASSERT_FALSE(platform::Url::opened().empty());
    // Taking the text from "&body=" to the end shows that an empty log adds nothing after it.
    EXPECT_EQ(platform::Url::opened().back().substr(platform::Url::opened().back().find("&body=")), "&body=");
    emailLog::Log("a b");
    emailLog::SendEmail(0);
    EXPECT_NE(platform::Url::opened().back().find("&body=%0Aa%20b"), std::string::npos);
    // A long session keeps the newest lines within the capacity.
    std::string line(1000, 'x');
    // Adds about 200,000 characters. The checks below need this to exceed kCapacity, so that the
    // first line is pushed out.
    for (int i = 0; i < 200; ++i) emailLog::Log(line + std::to_string(i));
    EXPECT_LE(emailLog::emailText().size(), emailLog::kCapacity);
    EXPECT_NE(emailLog::emailText().find(line + "199"), std::string::npos);
    EXPECT_EQ(emailLog::emailText().find(line + "0\n"), std::string::npos);
    emailLog::clearLogString();
}

TEST(EmailLog, EscapingWritesSpacesAndLineBreaksAsPercentCodes) {
    // Letters, digits and "-", "_", ".", "~" pass unchanged. Other characters are escaped byte by
    // byte, so the two-byte UTF-8 letter in the last case gives two codes.
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "a%20b"},       {"two\nlines", "two%0Alines"},
        {"1+1", "1%2B1"},       {"[ZQDEBUG]fromScores", "%5BZQDEBUG%5DfromScores"},
        {"x-y_z.~", "x-y_z.~"}, {"\xc3\xa9", "%C3%A9"}};
    for (auto [text, want] : cases) EXPECT_EQ(emailLog::MyEscapeURL(text), want) << text;
}

// Every '%' of the URL starts a complete escape: a cut never splits one.
bool escapesWhole(const std::string& url) {
    // The length test comes first, so the two digits are read only when they exist: "a%2" fails at
    // i = 1 because 1 + 2 reaches its size of 3. The casts matter because isxdigit is undefined
    // for negative char values.
    for (size_t i = 0; i < url.size(); ++i)
        if (url[i] == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                              !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return false;
    return true;
}

TEST(EmailLog, TheMailUrlKeepsTheNewestLinesWithinItsCap) {
    emailLog::clearLogString();
    const std::string head =
        "mailto:" + std::string(emailLog::supportAddress()) + "?subject=%5BZQDEBUG%5DfromScores&body=";
    emailLog::Log("short line");
    EXPECT_EQ(emailLog::mailUrl(), head + "%0Ashort%20line");

    for (int i = 0; i < 300; ++i) emailLog::Log("line " + std::to_string(i) + " with some words");
    const std::string url = emailLog::mailUrl();
    EXPECT_LE(url.size(), emailLog::kMaxUrlLength);
    // An escaped line here has at most 35 characters: 32 fixed ones and up to three digits. A gap
    // under 40 therefore leaves room for hardly more than one further line.
    EXPECT_GT(url.size(), emailLog::kMaxUrlLength - 40);  // the room is used, not thrown away
    EXPECT_EQ(url.substr(0, head.size()), head);
    EXPECT_TRUE(escapesWhole(url));
    // The 10 added to the marker's length below is the length of "%0Aline%20", which proves that
    // the first kept line is not cut.
    const std::string marker = emailLog::MyEscapeURL(emailLog::kDroppedMarker);
    // The marker, then whole lines up to the newest.
    EXPECT_EQ(url.substr(head.size(), marker.size() + 10), marker + "%0Aline%20");
    EXPECT_TRUE(url.ends_with("line%20299%20with%20some%20words"));

    // One line longer than the cap: its end, cut at a whole character.
    emailLog::clearLogString();
    std::string wide;
    // Comes to 9000 characters once escaped.
    for (int i = 0; i < 1500; ++i) wide += "\xc3\xa9";  // two bytes, six characters escaped
    emailLog::Log(wide);
    const std::string one = emailLog::mailUrl();
    EXPECT_LE(one.size(), emailLog::kMaxUrlLength);
    EXPECT_TRUE(escapesWhole(one));
    // The kept text follows the marker directly, without a line break. It has to start with %C3,
    // the first byte of the letter; a start at %A9 would be half a character.
    const std::string body = one.substr(head.size() + marker.size());
    ASSERT_GE(body.size(), 6u);
    EXPECT_EQ(body.substr(0, 3), "%C3");
    EXPECT_TRUE(one.ends_with("%C3%A9"));
    emailLog::clearLogString();
}

TEST(EmailLog, AFullLogDropsItsOldestLinesInPlaceAndSaysSo) {
    emailLog::clearLogString();
    // Size and address of the buffer are taken before anything is logged. Finding both unchanged
    // at the end shows that dropping lines never reallocated it.
    const size_t capacity = emailLog::emailText().capacity();
    const char* storage = emailLog::emailText().data();
    emailLog::Log("first");
    EXPECT_FALSE(emailLog::emailText().starts_with(emailLog::kDroppedMarker));
    const std::string line(100, 'y');
    // Adds 41,490 characters with the line breaks, which has to be more than kCapacity for lines
    // to drop.
    for (int i = 0; i < 400; ++i) emailLog::Log(line + std::to_string(i));
    const std::string& t = emailLog::emailText();
    EXPECT_TRUE(t.starts_with(std::string(emailLog::kDroppedMarker) + "\n" + line)) << t.substr(0, 60);
    EXPECT_EQ(t.find("first"), std::string::npos);
    EXPECT_TRUE(t.ends_with(line + "399"));
    EXPECT_LE(t.size(), emailLog::kCapacity);
    // The search starts at 1 to pass over the marker at the very front.
    EXPECT_EQ(t.find(emailLog::kDroppedMarker, 1), std::string::npos);  // one marker, however often it dropped
    EXPECT_EQ(t.capacity(), capacity);
    EXPECT_EQ(t.data(), storage);
    // A single line longer than the whole buffer keeps its end.
    emailLog::Log(std::string(emailLog::kCapacity * 2, 'z') + "END");
    EXPECT_LE(emailLog::emailText().size(), emailLog::kCapacity);
    EXPECT_TRUE(emailLog::emailText().ends_with("zzEND"));
    EXPECT_EQ(emailLog::emailText().data(), storage);
    emailLog::clearLogString();
}

TEST(Util, DotsGroupThousands) {
    // Groups are counted from the right and the sign is not a digit, so -999 gets no dot.
    // LLONG_MIN is the edge case: its positive counterpart does not fit a long long, so plain
    // negation would overflow.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},       {999, "999"},      {1000, "1.000"},          {1234567, "1.234.567"},
        {-999, "-999"}, {-1000, "-1.000"}, {-1234567, "-1.234.567"}, {LLONG_MIN, "-9.223.372.036.854.775.808"}};
    for (auto [n, want] : cases) EXPECT_EQ(game::addDotsToNumber(n), want);
}

}  // namespace
