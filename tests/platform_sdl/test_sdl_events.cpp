// SDL events become the game's pointers, back key and pause notices. Events
// are built by hand; no window is needed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlEventMapper.hpp"

using namespace platform;
using platform::sdl::SdlEventMapper;

namespace {

// Coordinates are window points with y counted down from the top, as SDL reports them; turning y
// over is left to the mapper. SDL_Event is a union, so only the member that matches the type may
// be filled: motion for SDL_MOUSEMOTION, button for presses and releases. The button argument is
// dropped for a motion event.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}
// The scancode is the input and the keycode is looked up from it, so both fields describe the same
// key whichever one the mapper reads. Pass repeat as true for the extra key-downs that come while
// a key is held.
SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.repeat = repeat;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not as pixels
// like the mouse. A y of 1.0 is therefore the bottom edge, one past the last row.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 1136 × 640 game in a 1136 × 640 window unless a test changes it.
struct MapperFixture {
    // Kept for the fixture's whole life, so a held button, a held key or a pause in one frame()
    // call is still known in the next. A case that must start with nothing held needs a fixture of
    // its own.
    SdlEventMapper mapper;
    MapperFixture(int drawW = 1136, int drawH = 640, int windowW = 1136, int windowH = 640) {
        SdlEventMapper::Geometry g;
        g.gameW = 1136;
        g.gameH = 640;
        g.drawW = drawW;
        g.drawH = drawH;
        g.windowW = windowW;
        g.windowH = windowH;
        // The viewport comes from the drawable size in pixels, while mouse events arrive in window
        // points. The two sizes are separate arguments so that a test can make them differ.
        g.viewport = fitViewport(drawW, drawH, 1136, 640);
        mapper.setGeometry(g);
    }
    // Plays one game frame. beginFrame must run before the events and also when there are none,
    // because it is what delivers a release held over from the frame before. The output starts
    // fresh on each call, so a test sees just what this frame produced.
    FrameEvents frame(std::vector<SDL_Event> events) {
        FrameEvents out;
        mapper.beginFrame(out);
        for (const SDL_Event& e : events) mapper.handle(e, out);
        return out;
    }
};

// Phases are compared as ints so that a failure prints numbers. Positions get a small tolerance
// because scaling and finger fractions go through floating point.
void expectPointer(const FrameEvents::Pointer& p, int finger, TouchPhase phase, Vec2 pos) {
    EXPECT_EQ(p.fingerId, finger);
    EXPECT_EQ(int(p.phase), int(phase));
    EXPECT_NEAR(p.pixel.x, pos.x, 0.01f);
    EXPECT_NEAR(p.pixel.y, pos.y, 0.01f);
}

TEST(SdlEvents, LeftMouseButtonIsFingerZeroFromTheBottomLeft) {
    MapperFixture f;
    auto a = f.frame({mouse(SDL_MOUSEBUTTONDOWN, 100, 40)});
    ASSERT_EQ(a.pointers.size(), 1u);
    // The game counts rows from the bottom and both ends start at 0, so y 40 in a 640-row window
    // becomes 640 - 1 - 40 = 599.
    expectPointer(a.pointers[0], 0, TouchPhase::Began, {100, 599});
    auto b = f.frame({mouse(SDL_MOUSEMOTION, 120, 50)});
    ASSERT_EQ(b.pointers.size(), 1u);
    expectPointer(b.pointers[0], 0, TouchPhase::Moved, {120, 589});
    auto c = f.frame({mouse(SDL_MOUSEBUTTONUP, 130, 60)});
    ASSERT_EQ(c.pointers.size(), 1u);
    expectPointer(c.pointers[0], 0, TouchPhase::Ended, {130, 579});
    // Moving without the button held is no touch.
    EXPECT_TRUE(f.frame({mouse(SDL_MOUSEMOTION, 10, 10)}).pointers.empty());
}

TEST(SdlEvents, IgnoredMouseEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    // The release case depends on the mapper knowing that no press came first; the other two are
    // turned down for what the event itself says.
    const Case cases[] = {
        {"mouse made from a touch", mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"right button", mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
        {"release without a press", mouse(SDL_MOUSEBUTTONUP, 5, 5)},
    };
    for (const Case& c : cases) {
        // A new mapper for each case, so a press wrongly accepted in one cannot change the result
        // of the next.
        MapperFixture f;
        EXPECT_TRUE(f.frame({c.event}).pointers.empty()) << c.what;
    }
}

TEST(SdlEvents, ReleaseInThePressFrameShowsNextFrame) {
    MapperFixture f;
    // Both events fall in one frame. Reporting them together would give the finger two phases at
    // once, so only Began comes out now and the release waits.
    auto a = f.frame({mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 12, 10)});
    ASSERT_EQ(a.pointers.size(), 1u);
    EXPECT_EQ(int(a.pointers[0].phase), int(TouchPhase::Began));
    // No events at all: the Ended pointer comes purely from what the mapper stored, at the place
    // of the release (y 10 gives 629) and not of the press.
    auto b = f.frame({});
    ASSERT_EQ(b.pointers.size(), 1u);
    expectPointer(b.pointers[0], 0, TouchPhase::Ended, {12, 629});
}

TEST(SdlEvents, HighDpiAndLetterboxedWindowsMapToGamePixels) {
    // Window of 800 × 320 points with a 2× drawable (1600 × 640): 232-pixel bars.
    MapperFixture f(1600, 640, 800, 320);
    // The bars are 116 points wide in the window, so this click is 284 points into the picture.
    // Doubled for the drawable it is pixel 800; less the 232-pixel bar that leaves 568, the middle
    // of the game. For y, 160 doubles to 320 and flips to 639 - 320 = 319.
    auto a = f.frame({mouse(SDL_MOUSEBUTTONDOWN, 116 + 284, 160)});
    ASSERT_EQ(a.pointers.size(), 1u);
    expectPointer(a.pointers[0], 0, TouchPhase::Began, {568, 319});
}

TEST(SdlEvents, FingersAreTouchesOfTheirOwn) {
    MapperFixture f;
    auto a = f.frame({finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 7, 0.0f, 1.0f)});
    ASSERT_EQ(a.pointers.size(), 2u);
    // Finger ids are shifted up by one, SDL's 0 to 1 and 7 to 8, which keeps 0 free for the mouse.
    // The height 0.25 is row 160 from the top, so 639 - 160 = 479.
    expectPointer(a.pointers[0], 1, TouchPhase::Began, {568, 479});
    expectPointer(a.pointers[1], 8, TouchPhase::Began, {0, 0});  // the bottom row clamps inside
    EXPECT_NE(a.pointers[0].fingerId, 0);                        // never the mouse's id
    // Unlike a press and release in one frame, a move and a release may share one: both are
    // reported, in order.
    auto b = f.frame({finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f), finger(SDL_FINGERUP, 0, 0.5f, 0.5f)});
    ASSERT_EQ(b.pointers.size(), 2u);
    EXPECT_EQ(int(b.pointers[1].phase), int(TouchPhase::Ended));
}

TEST(SdlEvents, BackKeys) {
    struct Case {
        SDL_Scancode sc;
        bool repeat;
        bool back;
    };
    const Case cases[] = {{SDL_SCANCODE_ESCAPE, false, true},
                          {SDL_SCANCODE_BACKSPACE, false, true},
                          {SDL_SCANCODE_AC_BACK, false, true},
                          {SDL_SCANCODE_ESCAPE, true, false},
                          {SDL_SCANCODE_RETURN, false, false}};
    for (const Case& c : cases) {
        MapperFixture f;
        EXPECT_EQ(f.frame({key(SDL_KEYDOWN, c.sc, c.repeat)}).backKey, c.back) << SDL_GetScancodeName(c.sc);
        // The release is checked on the same mapper that saw the press, so one key stroke gives
        // one back press at most.
        EXPECT_FALSE(f.frame({key(SDL_KEYUP, c.sc)}).backKey);
    }
}

TEST(SdlEvents, SpaceAndUpHoldATouchInTheJumpArea) {
    for (SDL_Scancode sc : {SDL_SCANCODE_SPACE, SDL_SCANCODE_UP}) {
        MapperFixture f;
        auto a = f.frame({key(SDL_KEYDOWN, sc)});
        ASSERT_EQ(a.pointers.size(), 1u);
        // The made-up touch sits at half the game's width and a tenth of its height, 568 = 1136 /
        // 2 and 64 = 640 / 10, under an id reserved for keys.
        expectPointer(a.pointers[0], SdlEventMapper::kKeyFinger, TouchPhase::Began, {568, 64});
        EXPECT_TRUE(f.frame({key(SDL_KEYDOWN, sc, true)}).pointers.empty());  // auto-repeat
        auto c = f.frame({key(SDL_KEYUP, sc)});
        ASSERT_EQ(c.pointers.size(), 1u);
        EXPECT_EQ(int(c.pointers[0].phase), int(TouchPhase::Ended));
    }
}

TEST(SdlEvents, FocusAndMinimisingSendPauseNoticesOnce) {
    MapperFixture f;
    // Held down on purpose, so that the pause below has a touch to cancel.
    f.frame({mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    // Minimising often brings a focus loss too. The pair must give a single notice, where 1 means
    // pause, 0 means resume and -1 means nothing to report.
    auto lost = f.frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_EQ(lost.pauseNotice, 1);
    ASSERT_EQ(lost.pointers.size(), 1u);  // the held button is canceled
    EXPECT_EQ(int(lost.pointers[0].phase), int(TouchPhase::Canceled));
    EXPECT_TRUE(f.mapper.hidden());
    // Focus while still minimised changes nothing; restoring and focusing resumes.
    EXPECT_EQ(f.frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).pauseNotice, -1);
    auto back = f.frame({windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(back.pauseNotice, 0);
    EXPECT_FALSE(f.mapper.hidden());
    // A focus gain at start-up, with no pause before, sends nothing.
    MapperFixture fresh;
    // A resume is sent only to answer an earlier pause; otherwise the game would get a resume
    // notice it has no pause for.
    EXPECT_EQ(fresh.frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).pauseNotice, -1);
    EXPECT_EQ(fresh.frame({windowEvent(SDL_WINDOWEVENT_SHOWN)}).pauseNotice, -1);

    // Focus given back before the window is restored, in one frame or across
    // two, or a minimise with no focus events at all: restoring resumes.
    struct Case {
        const char* what;
        bool focusLost;                          // the minimise comes with a focus loss
        std::vector<std::vector<Uint8>> frames;  // window events per frame after the minimise
    };
    const Case cases[] = {
        {"focus then restore, one frame", true, {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED}}},
        {"focus then restore, two frames", true, {{SDL_WINDOWEVENT_FOCUS_GAINED}, {SDL_WINDOWEVENT_RESTORED}}},
        {"no focus events", false, {{SDL_WINDOWEVENT_RESTORED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapperFixture m;
        // Without the focus loss the mapper still counts the window as focused, which is why a
        // restore alone is enough to resume in the last case.
        if (c.focusLost)
            m.frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
        else
            m.frame({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
        // Counts resumes over all the frames of a case, since the notice may come in either one.
        // The total must be exactly 1: none would leave the game paused, two would be a repeat.
        int resumed = 0;
        for (const auto& events : c.frames) {
            std::vector<SDL_Event> evs;
            for (Uint8 e : events) evs.push_back(windowEvent(e));
            const int notice = m.frame(evs).pauseNotice;
            EXPECT_NE(notice, 1);
            resumed += notice == 0;
        }
        EXPECT_EQ(resumed, 1);
        EXPECT_FALSE(m.mapper.hidden());
    }
    // Restored without the focus (another window has it): still in the background.
    MapperFixture unfocused;
    // The opposite of the case without focus events: here the focus was really lost, so the
    // restore gives -1 and the resume waits for the focus. Both conditions must hold, in whichever
    // order they come.
    unfocused.frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_EQ(unfocused.frame({windowEvent(SDL_WINDOWEVENT_RESTORED)}).pauseNotice, -1);
    EXPECT_EQ(unfocused.frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}).pauseNotice, 0);
}

TEST(SdlEvents, CloseQuitsAndF11AsksForFullscreen) {
    MapperFixture f;
    EXPECT_TRUE(f.frame({windowEvent(SDL_WINDOWEVENT_CLOSE)}).quit);
    // SDL_QUIT is a top-level event type, separate from the window's close event, and each must
    // set quit without the other.
    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_TRUE(f.frame({q}).quit);
    f.frame({key(SDL_KEYDOWN, SDL_SCANCODE_F11)});
    // Taking the request also clears it, so the second call returns false and one key press cannot
    // switch the mode twice.
    EXPECT_TRUE(f.mapper.takeFullscreenToggle());
    EXPECT_FALSE(f.mapper.takeFullscreenToggle());
}

}  // namespace
