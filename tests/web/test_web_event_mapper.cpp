// The page's input as the game sees it: positions through letterboxing and the
// device pixel ratio, one pointer per tap (the browser's imitation mouse events
// skipped), keys, and hiding or leaving the page as the pause notice.
#include <gtest/gtest.h>

#include "platform/web/WebEventMapper.hpp"

using platform::FrameEvents;
using platform::TouchPhase;
using platform::Vec2;
using platform::web::WebEventMapper;

namespace {

// A 640 × 480 CSS-pixel canvas at device pixel ratio 2 showing a 1280 × 720
// game: the picture is 1280 × 720 drawing pixels with bars of 120 above and below.
WebEventMapper mapperForPage() {
    WebEventMapper m;
    WebEventMapper::Geometry g;
    g.gameW = 1280;
    g.gameH = 720;
    g.cssW = 640;
    g.cssH = 480;
    g.drawW = 1280;
    g.drawH = 960;
    g.viewport = platform::fitViewport(g.drawW, g.drawH, g.gameW, g.gameH);
    m.setGeometry(g);
    return m;
}

FrameEvents poll(WebEventMapper& m) {
    FrameEvents ev;
    m.poll(ev);
    return ev;
}

}  // namespace

TEST(WebEventMapper, PositionsGoThroughThePixelRatioAndTheLetterbox) {
    auto m = mapperForPage();
    struct Case {
        float cssX, cssY;
        Vec2 game;
    } cases[] = {
        {320, 240, {640, 360}},  // the middle of the page is the middle of the game
        {0, 60, {0, 719}},       // the picture's top-left corner (origin bottom-left in the game)
        {640, 420, {1280, 0}},   // its bottom-right corner
        {100, 10, {200, 719}},   // on the top bar: clamped to the picture's edge
    };
    for (const auto& c : cases) {
        Vec2 p = m.cssToGame(c.cssX, c.cssY);
        EXPECT_NEAR(p.x, c.game.x, 1.01f) << c.cssX << "," << c.cssY;
        EXPECT_NEAR(p.y, c.game.y, 1.01f) << c.cssX << "," << c.cssY;
    }
}

TEST(WebEventMapper, ATapCountsOnceEvenWithTheBrowsersImitationMouseEvents) {
    auto m = mapperForPage();
    m.touch(7, 320, 240, TouchPhase::Began, 1000);
    m.touch(7, 320, 240, TouchPhase::Ended, 1050);
    // What a browser sends after a tap it was not told to keep to itself.
    m.mouseButton(true, 0, 320, 240, 1100);
    m.mouseMove(330, 240, 1101);
    m.mouseButton(false, 0, 320, 240, 1102);
    FrameEvents ev = poll(m);
    ASSERT_EQ(ev.pointers.size(), 2u);
    EXPECT_EQ(ev.pointers[0].phase, TouchPhase::Began);
    EXPECT_EQ(ev.pointers[1].phase, TouchPhase::Ended);
    EXPECT_EQ(ev.pointers[0].fingerId, ev.pointers[1].fingerId);
    EXPECT_NE(ev.pointers[0].fingerId, WebEventMapper::kMouseFinger);

    // A real click long after the last touch is a pointer of its own; a button
    // other than the left one is not.
    m.mouseButton(true, 2, 320, 240, 5000);
    m.mouseButton(true, 0, 320, 240, 5000);
    m.mouseMove(400, 240, 5010);
    m.mouseButton(false, 0, 400, 240, 5020);
    ev = poll(m);
    ASSERT_EQ(ev.pointers.size(), 3u);
    for (const auto& p : ev.pointers) EXPECT_EQ(p.fingerId, WebEventMapper::kMouseFinger);
    EXPECT_EQ(ev.pointers[1].phase, TouchPhase::Moved);
    EXPECT_NEAR(ev.pointers[2].pixel.x, 800, 1.01f);
    EXPECT_TRUE(poll(m).pointers.empty());  // a poll takes the events once
}

TEST(WebEventMapper, FingersAreFollowedByTheirIdentifier) {
    auto m = mapperForPage();
    m.touch(3, 100, 100, TouchPhase::Began, 0);
    m.touch(3, 100, 100, TouchPhase::Began, 1);  // repeated: no second finger
    m.touch(9, 200, 100, TouchPhase::Moved, 2);  // never went down
    m.touch(4, 300, 100, TouchPhase::Began, 3);
    m.touch(3, 110, 100, TouchPhase::Moved, 4);
    m.touch(3, 110, 100, TouchPhase::Ended, 5);
    m.touch(3, 110, 100, TouchPhase::Ended, 6);  // already up
    FrameEvents ev = poll(m);
    ASSERT_EQ(ev.pointers.size(), 4u);
    EXPECT_EQ(ev.pointers[0].fingerId, ev.pointers[2].fingerId);
    EXPECT_NE(ev.pointers[0].fingerId, ev.pointers[1].fingerId);
    EXPECT_EQ(ev.pointers[2].phase, TouchPhase::Moved);
    EXPECT_EQ(ev.pointers[3].phase, TouchPhase::Ended);
}

TEST(WebEventMapper, KeysHoldTheJumpTouchAndPressBack) {
    auto m = mapperForPage();
    EXPECT_TRUE(m.key("Space", " ", true, false));
    EXPECT_TRUE(m.key("Space", " ", true, true));  // held: repeats add nothing
    EXPECT_TRUE(m.key("Space", " ", false, false));
    EXPECT_TRUE(m.key("Escape", "Escape", true, false));
    EXPECT_FALSE(m.key("KeyA", "a", true, false));  // left to the browser, still named for the game
    FrameEvents ev = poll(m);
    ASSERT_EQ(ev.pointers.size(), 2u);
    EXPECT_EQ(ev.pointers[0].fingerId, WebEventMapper::kKeyFinger);
    EXPECT_EQ(ev.pointers[0].phase, TouchPhase::Began);
    EXPECT_EQ(ev.pointers[1].phase, TouchPhase::Ended);
    EXPECT_NEAR(ev.pointers[0].pixel.x, m.keyTouchPoint().x, 1e-3f);
    EXPECT_TRUE(ev.backKey);
    EXPECT_EQ(ev.keys, (std::vector<std::string>{"space", "escape", "a"}));

    m.key("ArrowUp", "ArrowUp", true, false);
    m.key("Backspace", "Backspace", true, false);
    ev = poll(m);
    EXPECT_TRUE(ev.backKey);
    EXPECT_EQ(ev.keys, (std::vector<std::string>{"up", "backspace"}));
}

TEST(WebEventMapper, HidingOrLeavingThePageIsThePauseNotice) {
    auto m = mapperForPage();
    m.touch(1, 100, 100, TouchPhase::Began, 0);
    m.key("Space", " ", true, false);
    poll(m);

    m.focus(false);  // held input is let go, and the game hears it is in the background
    FrameEvents ev = poll(m);
    EXPECT_EQ(ev.pauseNotice, 1);
    ASSERT_EQ(ev.pointers.size(), 2u);
    for (const auto& p : ev.pointers) EXPECT_EQ(p.phase, TouchPhase::Canceled);

    m.visibility(true);
    m.touch(2, 100, 100, TouchPhase::Began, 10);  // nothing reaches a paused game
    m.focus(true);                                // focus back while the page is still hidden: still paused
    ev = poll(m);
    EXPECT_EQ(ev.pauseNotice, -1);
    EXPECT_TRUE(ev.pointers.empty());
    EXPECT_TRUE(m.hidden());

    m.visibility(false);
    EXPECT_EQ(poll(m).pauseNotice, 0);
    m.visibility(true);
    m.visibility(false);  // hidden and back between two frames: the newest notice counts
    EXPECT_EQ(poll(m).pauseNotice, 0);
}
