/*
 * Checks the text scripts that replay input by frame number. Parsing turns the text into a list of
 * events or fails with one line giving file and line number; apply then adds the events of one
 * frame to a FrameEvents. Scripts place touches as fractions of the screen from the top left,
 * while the resulting pixels count from the bottom left, so apply needs the screen size.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/InputScript.hpp"

using platform::FrameEvents;
using platform::InputScript;
using platform::TouchPhase;
using Kind = InputScript::Event::Kind;

namespace {

TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    auto s = InputScript::parse(
        "# a comment line\n"
        "0 down 0.5 0.25   # trailing comment\n"
        "\n"
        "3 move 1 0\r\n"
        "3 up\n"
        "10 back\n"
        "12 background\n"
        "12 foreground\n"
        "20 key F8",
        "t.txt", error);
    ASSERT_TRUE(s) << error;
    const auto& e = s->events();
    ASSERT_EQ(e.size(), 7u);
    const Kind kinds[] = {Kind::Down, Kind::Move, Kind::Up, Kind::Back, Kind::Background, Kind::Foreground, Kind::Key};
    for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].kind, kinds[i]) << i;
    EXPECT_EQ(e[0].x, 0.5f);
    EXPECT_EQ(e[0].y, 0.25f);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].frame, 3);
    EXPECT_EQ(e[6].key, "F8");
}

TEST(InputScript, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* wantPrefix;  // file:line
    };
    // Besides broken numbers and missing or extra words, the order of events is checked. Frames
    // may repeat but not go back, move and up need a finger that is down, and a second down needs
    // an up first. Coordinates outside 0..1 are refused, nan included.
    const Case cases[] = {
        {"x down 0 0", "s:1:"},
        {"-1 back", "s:1:"},
        {"0 down 0.5", "s:1:"},
        {"0 down 0.5 1.5", "s:1:"},
        {"0 down nan 0", "s:1:"},
        {"0 down 0 0 7", "s:1:"},
        {"0 jump", "s:1:"},
        {"0", "s:1:"},
        {"5 back\n4 back", "s:2:"},
        {"0 up", "s:1:"},
        {"0 move 0 0", "s:1:"},
        {"0 down 0 0\n1 down 0 0", "s:2:"},
        {"0 key", "s:1:"},
        {"0 key a b", "s:1:"},
        {"0 back\n\n0 back extra", "s:3:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "s", error)) << c.text;
        // rfind with position 0 can only match at the very start, so this tests that the message
        // begins with the prefix.
        EXPECT_EQ(error.rfind(c.wantPrefix, 0), 0u) << c.text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(InputScript, UnreadableFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/dir/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

TEST(InputScript, AppliesEventsOfTheirFrameInScreenPixels) {
    std::string error;
    auto s = InputScript::parse("1 down 0.25 0.25\n2 move 1 1\n4 up\n4 back\n5 background\n6 foreground\n6 key F8", "s",
                                error);
    ASSERT_TRUE(s) << error;
    FrameEvents ev;
    s->apply(0, 800, 600, ev);
    EXPECT_TRUE(ev.pointers.empty());

    s->apply(1, 800, 600, ev);
    ASSERT_EQ(ev.pointers.size(), 1u);
    EXPECT_EQ(ev.pointers[0].phase, TouchPhase::Began);
    // x is 0.25 * 800 = 200 and y is (1 - 0.25) * 600 = 450.
    EXPECT_EQ(ev.pointers[0].pixel, platform::Vec2(200, 450));  // origin flips to bottom-left

    // Emptied between frames so that the checks see only what the next apply adds.
    ev = {};
    s->apply(2, 800, 600, ev);
    EXPECT_EQ(ev.pointers.at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(ev.pointers[0].pixel, platform::Vec2(800, 0));

    ev = {};
    s->apply(4, 800, 600, ev);  // frame 3 has nothing; the up keeps the last place
    ASSERT_EQ(ev.pointers.size(), 1u);
    EXPECT_EQ(ev.pointers[0].phase, TouchPhase::Ended);
    // An up line carries no coordinates, so the place comes from the move in frame 2: (1, 1) is
    // the bottom right corner, pixel (800, 0). The back key of the same frame arrives in the same
    // FrameEvents.
    EXPECT_EQ(ev.pointers[0].pixel, platform::Vec2(800, 0));
    EXPECT_TRUE(ev.backKey);

    ev = {};
    s->apply(5, 800, 600, ev);
    // Background is reported as 1, and foreground one frame later as 0.
    EXPECT_EQ(ev.pauseNotice, 1);
    ev = {};
    s->apply(6, 800, 600, ev);
    EXPECT_EQ(ev.pauseNotice, 0);
    EXPECT_EQ(ev.keys, std::vector<std::string>{"F8"});
}

}  // namespace
