/*
 * Checks the application loop from real time and raw input events down to what components see in
 * each step. Most tests share a fixture whose scene holds a recording component: a scripted hook
 * feeds events by frame number, runFrames steps the loop, and the test then reads the recorded
 * entry of each frame. The remaining tests drive a whole run, or display frames one at a time, on
 * an App of their own. Time settings, the clock, preferences and the screen are reached through
 * static calls, so a test that changes them has to put them back or reset the App.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"
#include "platform/Trace.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(FixedStep, RealTimeBecomesWholeStepsAtMostFourAFrame) {
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        std::vector<int> steps;
    };
    const double s = FixedStep::kStep;
    const Case cases[] = {
        {"60 Hz display", {s, s, s}, {1, 1, 1}},
        {"vsync jitter snaps to one step", {s - 0.0001, s + 0.0001, s - 0.00015}, {1, 1, 1}},
        {"120 Hz display", {s / 2, s / 2, s / 2, s / 2}, {0, 1, 0, 1}},
        {"30 Hz display", {2 * s, 2 * s}, {2, 2}},
        {"a stall drops the time beyond four steps", {1.0, s}, {4, 1}},
        {"a clock going backwards counts as no time", {-1.0, s}, {0, 1}},
    };
    for (const auto& c : cases) {
        // A fresh stepper for each case, because it carries unused time from call to call: at 120
        // Hz the first half step yields 0 and the second completes one. Dropped time must not
        // carry over, so after a stall of 1.0 the next frame gets one step, not four. Likewise a
        // negative time leaves no debt.
        FixedStep fs;
        std::vector<int> got;
        for (double e : c.elapsed) got.push_back(fs.advance(e));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

// Records what each frame step saw of the input, the time and the notices.
struct Recorder : Component {
    struct Seen {
        int64_t frame;
        float delta;
        std::vector<Touch> touches;
        bool back;
    };
    std::vector<Seen> seen;
    std::vector<bool> notices;
    // Runs after the frame has been recorded, so seen.size() == 1 inside it means the first frame.
    std::function<void(Recorder&)> onUpdate;
    void update() override {
        // Input is copied during the update because the queries answer for the current frame, and
        // the tests read the record after several frames have run.
        Seen s{Time::frameCount(), Time::deltaTime(), {}, Input::backKeyDown()};
        for (int i = 0; i < Input::touchCount(); ++i) s.touches.push_back(Input::getTouch(i));
        seen.push_back(std::move(s));
        if (onUpdate) onUpdate(*this);
    }
    void onApplicationPause(bool bg) override { notices.push_back(bg); }
};

// Fixture that loads a small scene with one recorder. The scene's builder sets rec, so loading
// "rec" again points it at the new recorder.
class AppLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Time::setMultiTouchEnabled(true);
        app.registerScene("rec", [this](Scene& s) { rec = &s.createObject("rec").addComponent<Recorder>(); });
        app.mutableOptions().width = 100;
        app.mutableOptions().height = 50;
        app.loadSceneNow("rec");
    }
    // Multi-touch is a static setting that one test turns off, so it is put back here even when
    // that test stops early.
    void TearDown() override {
        app.reset();
        Time::setMultiTouchEnabled(true);
    }
    // Scripted raw events keyed by frame.
    void script(std::function<void(int64_t, FrameEvents&)> fn) { app.setInputHook(std::move(fn)); }
    static FrameEvents::Pointer ptr(int id, float x, float y, TouchPhase ph) { return {id, {x, y}, ph}; }

    App app;
    // Borrowed from the scene that created it. Do not use it after a reset or after another scene
    // has replaced that one.
    Recorder* rec = nullptr;
};

TEST_F(AppLoop, InstanceIsTheAppThatLoadedTheScene) {
    EXPECT_EQ(&App::instance(), &app);
    EXPECT_EQ(App::instance().scene()->find<Recorder>(), rec);
}

TEST_F(AppLoop, TouchPhasesFollowTheFinger) {
    // Frame 1 has no event, yet the finger is still down and is reported as Stationary. The two
    // moves of frame 2 merge into one touch at the later position, (30, 25).
    script([](int64_t f, FrameEvents& ev) {
        if (f == 0) ev.pointers.push_back(ptr(0, 10, 10, TouchPhase::Began));
        if (f == 2) ev.pointers.push_back(ptr(0, 20, 15, TouchPhase::Moved));
        if (f == 2) ev.pointers.push_back(ptr(0, 30, 25, TouchPhase::Moved));  // two moves, one touch
        if (f == 3) ev.pointers.push_back(ptr(0, 31, 26, TouchPhase::Ended));
    });
    app.runFrames(5);
    ASSERT_EQ(rec->seen.size(), 5u);
    const TouchPhase want[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended};
    for (int f = 0; f < 4; ++f) {
        // Stops before touches[0] is read from an empty list.
        ASSERT_EQ(rec->seen[f].touches.size(), 1u) << f;
        EXPECT_EQ(rec->seen[f].touches[0].phase, want[f]) << f;
    }
    EXPECT_EQ(rec->seen[2].touches[0].position, Vec2(30, 25));
    EXPECT_EQ(rec->seen[3].touches[0].position, Vec2(31, 26));
    EXPECT_TRUE(rec->seen[4].touches.empty()) << "an ended touch is reported exactly once";
}

// A press takes a frame of its own, so that code polling once per frame can see it. The release
// from the same frame waits until the next one and keeps its own position, (6, 6).
TEST_F(AppLoop, PressAndReleaseInOneFrameSpanTwoFrames) {
    script([](int64_t f, FrameEvents& ev) {
        if (f == 1) {
            ev.pointers.push_back(ptr(3, 5, 5, TouchPhase::Began));
            ev.pointers.push_back(ptr(3, 6, 6, TouchPhase::Ended));
        }
    });
    app.runFrames(4);
    EXPECT_TRUE(rec->seen[0].touches.empty());
    ASSERT_EQ(rec->seen[1].touches.size(), 1u);
    EXPECT_EQ(rec->seen[1].touches[0].phase, TouchPhase::Began);
    ASSERT_EQ(rec->seen[2].touches.size(), 1u);
    EXPECT_EQ(rec->seen[2].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(rec->seen[2].touches[0].position, Vec2(6, 6));
    EXPECT_TRUE(rec->seen[3].touches.empty());
}

TEST_F(AppLoop, FastTapsWithinOneFrameAreNotLost) {
    // Two taps and then a drag that lifts, all reported by the device in single frames.
    script([](int64_t f, FrameEvents& ev) {
        if (f == 0)
            for (float x : {1.0f, 2.0f}) {
                // Four events arrive in frame 0 but come out one per frame over frames 0 to 3, in
                // order. Frame 4 is then empty, which shows the queue has drained.
                ev.pointers.push_back(ptr(0, x, 1, TouchPhase::Began));
                ev.pointers.push_back(ptr(0, x, 1, TouchPhase::Ended));
            }
        if (f == 5) ev.pointers.push_back(ptr(0, 9, 9, TouchPhase::Began));
        if (f == 6) {
            // Unlike a press, a move can be folded into the release that follows it. The finger
            // went down a frame earlier, so frame 6 reports a single Ended touch at x = 11.
            ev.pointers.push_back(ptr(0, 10, 9, TouchPhase::Moved));
            ev.pointers.push_back(ptr(0, 11, 9, TouchPhase::Ended));
        }
    });
    app.runFrames(8);
    struct Want {
        TouchPhase phase;
        float x;
    };
    const Want want[] = {
        {TouchPhase::Began, 1}, {TouchPhase::Ended, 1}, {TouchPhase::Began, 2}, {TouchPhase::Ended, 2}};
    for (int f = 0; f < 4; ++f) {
        ASSERT_EQ(rec->seen[f].touches.size(), 1u) << f;
        EXPECT_EQ(rec->seen[f].touches[0].phase, want[f].phase) << f;
        EXPECT_EQ(rec->seen[f].touches[0].position.x, want[f].x) << f;
    }
    EXPECT_TRUE(rec->seen[4].touches.empty());
    ASSERT_EQ(rec->seen[6].touches.size(), 1u) << "moved and lifted in one frame: one touch";
    EXPECT_EQ(rec->seen[6].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(rec->seen[6].touches[0].position, Vec2(11, 9));
    EXPECT_TRUE(rec->seen[7].touches.empty());
}

TEST_F(AppLoop, MultiTouchOffReportsOnlyTheFirstFinger) {
    Time::setMultiTouchEnabled(false);
    script([](int64_t f, FrameEvents& ev) {
        if (f == 0) ev.pointers.push_back(ptr(1, 1, 1, TouchPhase::Began));
        if (f == 1) ev.pointers.push_back(ptr(2, 2, 2, TouchPhase::Began));  // ignored: finger 1 is down
        // The ignored finger's release must not end finger 1, which is still reported in this
        // frame. Finger 2 counts again only with a new press after finger 1 has lifted.
        if (f == 2) ev.pointers.push_back(ptr(2, 3, 3, TouchPhase::Ended));
        if (f == 3) ev.pointers.push_back(ptr(1, 1, 1, TouchPhase::Ended));
        if (f == 4) ev.pointers.push_back(ptr(2, 4, 4, TouchPhase::Began));  // now it counts
    });
    app.runFrames(5);
    for (int f = 0; f < 4; ++f) {
        ASSERT_EQ(rec->seen[f].touches.size(), 1u) << f;
        EXPECT_EQ(rec->seen[f].touches[0].fingerId, 1) << f;
    }
    ASSERT_EQ(rec->seen[4].touches.size(), 1u);
    EXPECT_EQ(rec->seen[4].touches[0].fingerId, 2);
}

TEST_F(AppLoop, BackKeyIsAnEdgeOfOneFrame) {
    // The flag is assigned for every frame, true in frame 1 alone. Frame 2 then shows that the
    // press does not linger.
    script([](int64_t f, FrameEvents& ev) { ev.backKey = f == 1; });
    app.runFrames(3);
    EXPECT_FALSE(rec->seen[0].back);
    EXPECT_TRUE(rec->seen[1].back);
    EXPECT_FALSE(rec->seen[2].back);
}

TEST_F(AppLoop, FrameCounterAndStepLength) {
    app.mutableOptions().frameTime = 0.02f;
    app.runFrames(3);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(rec->seen[f].frame, f);
        EXPECT_EQ(rec->seen[f].delta, 0.02f);
    }
    // Numbering starts at 0, so after three frames the counter stands at 3, the number of the next
    // frame.
    EXPECT_EQ(app.frame(), 3);
}

TEST_F(AppLoop, FixedClockAdvancesWithGameTime) {
    Clock::fix(*LocalDateTime::parse("20150731235959"));
    // 59 steps come to 59/60 s, so the seconds shown have not changed yet.
    app.runFrames(59);
    EXPECT_EQ(Clock::now().packed(), 20150731235959u);
    app.runFrames(1);  // 60 steps of 1/60 s: one second later, across midnight and month
    EXPECT_EQ(Clock::now().packed(), 20150801000000u);
    // The fixed clock is static and would stay in force for later tests. The checks above use
    // EXPECT, so this line is reached even when one fails.
    Clock::useSystemClock();
}

TEST_F(AppLoop, BackgroundNoticeReachesComponentsAndSavesPreferences) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("ball-app-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Prefs::open(dir / "prefs.json");
    script([](int64_t f, FrameEvents& ev) {
        // A notice of 1 sends the app to the background and 0 brings it back, which the recorder
        // receives as true and then false.
        if (f == 1) ev.pauseNotice = 1;
        if (f == 3) ev.pauseNotice = 0;
    });
    rec->onUpdate = [](Recorder& r) {
        // The value is set in the first frame, before the background notice of the next one.
        if (r.seen.size() == 1) Prefs::setInt("coinsCount", 9);
    };
    app.runFrames(4);
    EXPECT_EQ(rec->notices, (std::vector<bool>{true, false}));
    auto text = readFile(dir / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["coinsCount"], 9);
    // Preferences are static, so the value is dropped from memory before its directory goes and
    // the next test starts without it.
    Prefs::resetInMemory();
    fs::remove_all(dir);
}

TEST_F(AppLoop, ChangedPreferencesReachTheFileAtTheEndOfTheirFrame) {
    fs::path dir = fs::temp_directory_path() / ("ball-app-wt-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Prefs::open(dir / "prefs.json");
    rec->onUpdate = [&](Recorder& r) {
        if (r.seen.size() == 2) Prefs::setInt("localScoreCount", 1);
    };
    // A frame without a change writes no file. The second frame sets a value during its update,
    // and the file must hold it once that frame is over.
    app.runFrames(1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));  // nothing changed yet
    app.runFrames(1);
    auto text = readFile(dir / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["localScoreCount"], 1);
    Prefs::resetInMemory();
    fs::remove_all(dir);
}

TEST_F(AppLoop, SceneLoadHappensAfterTheRequestingFrame) {
    // Lives in the test rather than in the component, because the component's scene has been
    // replaced by the time the count is read.
    int lateSteps = 0;
    struct Late : Component {
        int* n;
        explicit Late(int* c) : n(c) {}
        void lateUpdate() override { ++*n; }
    };
    app.registerScene("next", [](Scene& s) { s.createObject("n"); });
    app.scene()->createObject("late").addComponent<Late>(&lateSteps);
    rec->onUpdate = [this](Recorder& r) {
        // Asked for during the second update. That frame's late update still runs, which makes the
        // count 2, and the switch is complete when runFrames returns.
        if (r.seen.size() == 2) app.requestScene("next");
    };
    app.runFrames(2);
    EXPECT_EQ(lateSteps, 2) << "the requesting frame finishes";
    ASSERT_TRUE(app.scene());
    EXPECT_EQ(app.scene()->name(), "next");
}

int gSurvivesScenes = 0;
// The comma expression registers the reset while statics are initialised and then yields true, so
// registration needs no call from a test.
const bool gRegistered = (App::registerStaticReset([] { gSurvivesScenes = 0; }), true);

TEST_F(AppLoop, StaticsSurviveSceneLoadsUntilTheAppIsReset) {
    ASSERT_TRUE(gRegistered);
    gSurvivesScenes = 5;
    // Loading a scene leaves registered statics alone. The reset is what runs the registered
    // functions and brings the value back to 0.
    app.loadSceneNow("rec");
    EXPECT_EQ(gSurvivesScenes, 5);
    app.reset();
    EXPECT_EQ(gSurvivesScenes, 0);
}

TEST_F(AppLoop, ResetDropsTheInputHook) {
    int calls = 0;
    script([&calls](int64_t, FrameEvents&) { ++calls; });
    app.runFrames(1);
    // Shows that the hook was live before the reset, without which an unchanged count afterwards
    // would prove nothing.
    ASSERT_EQ(calls, 1);
    app.reset();  // the hook's owner may be gone after this
    app.loadSceneNow("rec");
    app.runFrames(2);
    EXPECT_EQ(calls, 1);
}

// What one scenario set up must not reach the next: the backend it drew with
// (its size is the screen the next scene lays itself out for), its options,
// its scenes, and the class statics its objects filled.
std::array<int, 3> gTable{-1, -1, -1};
float gStart = 0.5f;
// Registered after both variables have their starting values, since statics in one file are
// initialised in order. Those are the values a reset restores: -1 in each slot and 0.5.
const bool gTableReset = platform::restoreOnReset(gTable, gStart);

TEST_F(AppLoop, ResetPutsBackOptionsScenesBackendAndStatics) {
    ASSERT_TRUE(gTableReset);
    app.mutableOptions().headless = true;
    app.mutableOptions().seed = 7;
    app.setVideoBackend(std::make_unique<NullVideo>(1280, 720));
    gTable = {1, 2, 3};
    gStart = 2;
    app.runFrames(1);
    // The backend's width wins over the 100 set in the fixture's options.
    ASSERT_EQ(platform::Screen::width(), 1280);

    app.reset();
    EXPECT_EQ(app.video(), nullptr);
    EXPECT_FALSE(app.hasScene("rec"));
    EXPECT_FALSE(app.options().headless);
    EXPECT_EQ(app.options().seed, 0u);
    // Compared with fresh options instead of a number, so the check holds if the default changes.
    EXPECT_EQ(app.options().width, AppOptions{}.width);
    EXPECT_EQ(gTable, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(gStart, 0.5f);

    // The next scenario's own size is the one its scene sees.
    app.registerScene("rec", [this](Scene& s) { rec = &s.createObject("rec").addComponent<Recorder>(); });
    // With the backend gone, the size in the options decides the screen. A width still at 1280
    // would mean the old backend had left something behind.
    app.mutableOptions().width = 1136;
    app.mutableOptions().height = 640;
    app.loadSceneNow("rec");
    app.runFrames(1);
    EXPECT_EQ(platform::Screen::width(), 1136);
    EXPECT_EQ(platform::Screen::height(), 640);
}

TEST(AppRun, HeadlessTraceHasOneLinePerFrameWithItsInput) {
    fs::path trace = fs::temp_directory_path() / ("ball-trace-" + std::to_string(::getpid()) + ".jsonl");
    App app;
    app.registerScene("splash", [](Scene& s) { s.createObject("x"); });
    app.mutableOptions().headless = true;
    app.mutableOptions().frames = 6;
    app.setInputHook([](int64_t f, FrameEvents& ev) {
        // The finger goes down in frame 2 and is not lifted, so the trace shows one touch in that
        // line and in the later ones, and none before.
        if (f == 2) ev.pointers.push_back({0, {4, 5}, TouchPhase::Began});
    });
    // The trace has to be open before the run starts, and it is read back after run has returned.
    ASSERT_TRUE(Trace::open(trace.string()));
    EXPECT_EQ(app.run(), 0);
    std::ifstream in(trace);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        // The line count doubles as the expected frame number, so a missing, repeated or reordered
        // line fails here.
        EXPECT_EQ(j["frame"], n);
        EXPECT_EQ(j["scene"], "splash");
        ASSERT_TRUE(j["input"]["touches"].is_array());
        EXPECT_EQ(j["input"]["touches"].size(), n >= 2 ? 1u : 0u) << line;
        if (n == 2) {
            EXPECT_EQ(j["input"]["touches"][0]["phase"], "began");
            EXPECT_EQ(j["input"]["touches"][0]["pos"], nlohmann::json::array({4.0, 5.0}));
        }
        ++n;
    }
    EXPECT_EQ(n, 6);
    fs::remove(trace);
}

}  // namespace

namespace {
// Counts updates into an int owned by the test, so the total can be read whatever has become of
// the scene.
struct StepCounter : platform::Component {
    int* n;
    explicit StepCounter(int* c) : n(c) {}
    void update() override { ++*n; }
};
}  // namespace

// The windowed loop (real-time pacing) on the null backend: exactly the
// requested number of logic steps, and a scripted trip to the background does
// not stall it.
TEST(AppRun, RealTimeLoopRunsExactlyTheRequestedSteps) {
    int steps = 0;
    platform::App app;
    app.registerScene("splash", [&](platform::Scene& s) { s.createObject("c").addComponent<StepCounter>(&steps); });
    app.mutableOptions().headless = false;
    app.mutableOptions().frames = 12;
    app.setInputHook([](int64_t f, platform::FrameEvents& ev) {
        // The script must bring the app back itself. Input is still polled in the background, so
        // the notice for frame 5 arrives and the run can end in the foreground.
        if (f == 3) ev.pauseNotice = 1;
        if (f == 5) ev.pauseNotice = 0;
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(app.frame(), 12);
    EXPECT_FALSE(app.inBackground());
}

namespace {
// Art still on its way to the device for the first `readyAfter` pictures.
struct SlowArtVideo : platform::NullVideo {
    int renders = 0;
    int readyAfter;
    std::vector<std::string> drawn;  ///< the scene of each picture
    explicit SlowArtVideo(int readyAfterRenders) : NullVideo(100, 50), readyAfter(readyAfterRenders) {}
    // Readiness depends on pictures drawn, not on time, so the length of the wait is the same on
    // any machine.
    bool assetsReady() const override { return renders >= readyAfter; }
    void render(platform::Scene& scene) override {
        ++renders;
        drawn.push_back(scene.name());
        NullVideo::render(scene);
    }
};
}  // namespace

// A scene switch waits for the art with the current scene drawn every display
// frame but not stepped, so frame numbers carry on from the request; with the
// art on the device at once the switch is immediate.
TEST(AppRun, SceneSwitchWaitsForTheArtWithTheCurrentSceneOnScreen) {
    struct Case {
        int readyAfter;
        std::vector<std::string> drawn;
    };
    // Ready at once: frame 0 draws the splash, and frame 1 switches before drawing, so its picture
    // already shows the next scene. Ready after 5: frames 0 and 1 draw the splash, three waiting
    // pictures bring the count to 5, and frames 2 and 3 draw the next scene, seven pictures in
    // all.
    const Case cases[] = {
        {0, {"splash", "next", "next", "next"}},
        {5, {"splash", "splash", "splash", "splash", "splash", "next", "next"}},
    };
    for (const auto& c : cases) {
        // The counters are declared before the App and so are destroyed after it. Components in
        // its scenes hold pointers to them.
        int splashSteps = 0;
        std::vector<int64_t> nextFrames;
        platform::App app;
        app.registerScene("splash",
                          [&](platform::Scene& s) { s.createObject("c").addComponent<StepCounter>(&splashSteps); });
        struct FrameSeen : platform::Component {
            std::vector<int64_t>* frames;
            explicit FrameSeen(std::vector<int64_t>* f) : frames(f) {}
            void update() override { frames->push_back(platform::Time::frameCount()); }
        };
        app.registerScene("next",
                          [&](platform::Scene& s) { s.createObject("n").addComponent<FrameSeen>(&nextFrames); });
        app.mutableOptions().headless = true;
        app.mutableOptions().frames = 4;
        app.setInputHook([&app](int64_t f, platform::FrameEvents&) {
            // The request is made from the input hook, before the update of frame 1. The splash
            // still gets that update, hence two steps in both cases.
            if (f == 1) app.requestScene("next");
        });
        auto video = std::make_unique<SlowArtVideo>(c.readyAfter);
        // Ownership moves to the App on the next line, so this plain pointer is kept for reading
        // the drawn list. It must not outlive the backend.
        SlowArtVideo* v = video.get();
        app.setVideoBackend(std::move(video));
        ASSERT_TRUE(app.startLoop());
        // Counts display frames, not logic steps: pictures drawn while waiting do not use up the
        // four requested frames.
        while (app.displayFrame()) {
        }
        EXPECT_EQ(app.endLoop(), 0);
        EXPECT_EQ(v->drawn, c.drawn) << "ready after " << c.readyAfter;
        EXPECT_EQ(splashSteps, 2) << "the splash is not stepped while the switch waits";
        EXPECT_EQ(nextFrames, (std::vector<int64_t>{2, 3})) << "ready after " << c.readyAfter;
    }
}
