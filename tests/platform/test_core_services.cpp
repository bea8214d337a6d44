/*
 * Covers the small shared services: seeded random numbers, URL escaping and opening, calendar
 * time, and log capture. Random, Url, Clock and Log hold state for the whole process, so a test
 * sets what it needs first, and the URL opener, the fixed clock and the quiet log are put back
 * afterwards. The parsing, escaping and formatting checks need no such setup.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Url.hpp"

using namespace platform;

namespace {

TEST(Random, SameSeedSameStream) {
    auto draw = [](uint64_t seed) {
        Random::seed(seed);
        std::vector<float> v;
        // Odd steps draw an integer and even ones a float, so the two kinds of range are checked
        // on one interleaved stream. The integers are stored as floats to share the vector.
        for (int i = 0; i < 50; ++i) v.push_back(i % 2 ? float(Random::range(0, 1000)) : Random::range(0.0f, 1.0f));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(Random, RangesAndTheirBounds) {
    Random::seed(1);
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        int k = Random::range(-2, 3);  // upper bound excluded
        EXPECT_TRUE(k >= -2 && k < 3) << k;
        ints.insert(k);
        float f = Random::range(5.0f, 10.0f);  // both bounds included
        EXPECT_TRUE(f >= 5.0f && f <= 10.0f) << f;
    }
    // The five values are -2 to 2. With 20000 draws, missing one by chance is practically
    // impossible, so a smaller set means the range is wrong.
    EXPECT_EQ(ints.size(), 5u);
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFFu), 1.0f) << "1 is reachable in [0, 1]";
    EXPECT_EQ(Random::range(4, 4), 4) << "an empty range gives its start";
    // A reversed range is treated like an empty one and gives its start.
    EXPECT_EQ(Random::range(4, 1), 4);
}

TEST(Url, EscapesAllButUnreservedBytes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Escaping goes byte by byte with uppercase hex, so a two-byte UTF-8 letter becomes two
    // escapes. A space turns into %20, not a plus, and a real plus is escaped as well.
    const Case cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"}, {"[ZQDEBUG]fromScores", "%5BZQDEBUG%5DfromScores"},
        {"a b+c", "a%20b%2Bc"},       {"line1\nline2", "line1%0Aline2"},
        {"\xc3\xa9", "%C3%A9"},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::escape(c.in), c.out) << c.in;
}

TEST(Url, OpeningIsRecordedAndHandedToTheOpener) {
    // Static storage lets the lambda use the string without capturing it.
    static std::string handed;
    Url::clearOpened();
    Url::setOpener([](const char* u) {
        handed = u;
        return true;
    });
    Url::open("mailto:x@example.org?subject=a%20b");
    // The opener is removed before the checks, so a failure there cannot leave it set for later
    // tests.
    Url::setOpener(nullptr);
    EXPECT_EQ(handed, "mailto:x@example.org?subject=a%20b");
    EXPECT_EQ(Url::opened(), std::vector<std::string>{"mailto:x@example.org?subject=a%20b"});
    Url::clearOpened();
}

TEST(Clock, ParsesOnlyRealMoments) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The text must be exactly 14 digits and name a real date and time: 29 February passes in 2016
    // but not in 2015, and month 13 and hour 24 are refused.
    const Case cases[] = {{"20150731140509", true},  {"20160229000000", true},  {"20150229000000", false},
                          {"20151301000000", false}, {"20150731240000", false}, {"2015073114050", false},
                          {"2015073114050x", false}};
    for (const auto& c : cases) EXPECT_EQ(LocalDateTime::parse(c.text).has_value(), c.ok) << c.text;
    auto t = *LocalDateTime::parse("20150731140509");
    EXPECT_EQ(t.dateNumber(), 20150731);
    EXPECT_EQ(t.timeNumber(), 140509);
    EXPECT_LT(t, *LocalDateTime::parse("20150731140510"));
}

TEST(Clock, CalendarArithmetic) {
    struct Case {
        const char* from;
        int64_t seconds;
        uint64_t want;
    };
    // The steps cross a year's end, a leap day and, backwards, the end of February in a common
    // year; the zero step must change nothing.
    const Case cases[] = {
        {"20151231235959", 1, 20160101000000u},
        {"20160228120000", 86400, 20160229120000u},
        {"20150301000000", -1, 20150228235959u},
        {"20150731140509", 0, 20150731140509u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalDateTime::parse(c.from)->plusSeconds(c.seconds).packed(), c.want) << c.from;

    Clock::fix(*LocalDateTime::parse("20150731140509"));
    // Started after the clock is fixed, so that both its readings come from the same game time.
    Stopwatch watch;
    Clock::advance(2.5f);
    // 2.5 s after 14:05:09 reads 14:05:11, as the packed form holds whole seconds; the stopwatch
    // keeps the half.
    EXPECT_EQ(Clock::now().packed(), 20150731140511u);
    EXPECT_EQ(watch.elapsedSeconds(), 2.5) << "a fixed clock measures game time";
    Clock::useSystemClock();
    EXPECT_FALSE(Clock::isFixed());
}

TEST(Log, CaptureAndLocaleFreeFloats) {
    Log::setQuiet(true);
    Log::beginCapture();
    Log::debug("Ran out of coinCols objects!");
    Log::error("texture x does not exist");
    EXPECT_EQ(Resources::text("no-such-text-resource"), std::nullopt);
    Log::endCapture();
    Log::setQuiet(false);
    // Two lines are logged directly and the third comes from the failed resource lookup, which
    // also returns nullopt.
    ASSERT_EQ(Log::captured().size(), 3u);
    EXPECT_FALSE(Log::captured()[0].isError);
    EXPECT_TRUE(Log::captured()[1].isError);
    EXPECT_TRUE(Log::capturedContains("no-such-text-resource"));
    // The short form is wanted, not the digits of the nearest float (0.100000001).
    EXPECT_EQ(formatFloat(0.1f), "0.1");
    EXPECT_EQ(formatFloat(-2.5f), "-2.5");
}

}  // namespace
