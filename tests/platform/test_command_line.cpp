/*
 * Feeds argument lists to parseCommandLine and checks the returned action, the error text and the
 * AppOptions it fills in. A good list gives Run, --help gives Help, and a bad one gives Error with
 * a single line that names the option. Each parse gets new AppOptions, so nothing set by one list
 * can carry over into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.hpp"

using platform::AppOptions;
using platform::CommandLineResult;
using platform::parseCommandLine;
using Action = CommandLineResult::Action;

namespace {

TEST(CommandLine, EveryOptionSetsItsField) {
    AppOptions o;
    // Values are accepted both as the next argument and after an equals sign, as --seed=42 shows;
    // switches such as --headless take none.
    auto r =
        parseCommandLine({"--headless", "--frames", "120",     "--seed=42",      "--input",      "in.txt", "--trace",
                          "t.jsonl",    "--prefs",  "p.json",  "--size",         "1024x768",     "--dev",  "--assets",
                          "a",          "--log",    "--clock", "20150731140509", "--frame-time", "0.02"},
                         o);
    ASSERT_EQ(r.action, Action::Run) << r.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.seedSet);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.prefsFile, "p.json");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_TRUE(o.log);
    EXPECT_EQ(o.clock, "20150731140509");
    EXPECT_EQ(o.frameTime, 0.02f);

    AppOptions windowed;  // screenshots need a window
    // Frames count from 0, so a run of 6 frames ends with frame 5 and the screenshot is just
    // within reach.
    r = parseCommandLine({"--screenshot", "5:shot.png", "--frames", "6"}, windowed);
    ASSERT_EQ(r.action, Action::Run) << r.error;
    ASSERT_EQ(windowed.screenshots.size(), 1u);
    EXPECT_EQ(windowed.screenshots[0].first, 5);
    EXPECT_EQ(windowed.screenshots[0].second, "shot.png");
}

TEST(CommandLine, AutoplayTakesAnOptionalMode) {
    struct Case {
        std::vector<std::string> args;
        const char* mode;
        bool headless;
    };
    // A bare --autoplay means expert. A following word is taken as the mode unless it is itself an
    // option, so --headless still takes effect.
    const Case cases[] = {
        {{"--autoplay"}, "expert", false},
        {{"--autoplay", "novice"}, "novice", false},
        {{"--autoplay=novice"}, "novice", false},
        {{"--autoplay", "expert", "--headless"}, "expert", true},
        {{"--autoplay", "--headless"}, "expert", true},  // the next option is not taken as a mode
    };
    for (const auto& c : cases) {
        AppOptions o;
        auto r = parseCommandLine(c.args, o);
        ASSERT_EQ(r.action, Action::Run) << r.error;
        EXPECT_TRUE(o.autoplay);
        EXPECT_EQ(o.autoplayMode, c.mode) << c.args.size();
        EXPECT_EQ(o.headless, c.headless);
    }
}

TEST(CommandLine, HelpWins) {
    AppOptions o;
    // --bogus alone would be an error, but here it follows --help and the result is still Help.
    EXPECT_EQ(parseCommandLine({"--frames", "3", "--help", "--bogus"}, o).action, Action::Help);
    EXPECT_NE(platform::commandLineUsage().find("--frame-time"), std::string::npos);
}

TEST(CommandLine, BadInputIsOneLineNamingTheOption) {
    // Numbers must use up their whole text, so 12x and 800x600x2 fail instead of being cut short.
    // Some lists are well formed piece by piece and fail only in combination, such as a screenshot
    // at frame 60 of a 60-frame run.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--seed", "-3"},
        {"--size", "800"},
        {"--size", "0x600"},
        {"--size", "800x600x2"},
        {"--clock", "2015073114050"},
        {"--clock", "20150230120000"},  // 30 February
        {"--clock", "20151231246000"},
        {"--frame-time", "0"},
        {"--frame-time", "inf"},
        {"--screenshot", "shot.png"},
        {"--screenshot", "3:shot.jpg"},
        {"--screenshot", "60:late.png", "--frames", "60"},  // never reached
        {"--headless", "--screenshot", "5:shot.png"},       // nothing is drawn
        {"--headless=yes"},
        {"--trace"},
        {"--start", "options"},
        {"--autoplay=wizard"},
    };
    for (const auto& args : cases) {
        AppOptions o;
        auto r = parseCommandLine(args, o);
        EXPECT_EQ(r.action, Action::Error) << args[0];
        // The option to be named is the first argument up to any equals sign: --autoplay=wizard
        // gives --autoplay. Without one, find returns npos and substr keeps it all. A new case
        // must therefore start with an option its message mentions; for the headless screenshot
        // that is --headless.
        std::string name = args[0].substr(0, args[0].find('='));
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

}  // namespace
