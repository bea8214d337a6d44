#pragma once
// The application: command-line options, the registered scenes, the backend and
// the frame loop. Game logic runs in fixed 1/60 s steps whatever the display
// rate (FixedStep: an accumulator, at most 4 catch-up steps, then time is
// dropped). Headless runs take exactly one step of options().frameTime per
// loop and never sleep.
//
// One logic step ("frame" to the game):
//   the step's input (polled events + scripted input) -> application-pause
//   notice -> touch snapshot -> scene step (set-ups, frame steps, routines,
//   late steps) -> purge destroyed objects -> save changed preferences ->
//   trace line -> pending scene load.
// The picture is drawn once per display frame, after its steps.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace platform {

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;  ///< stop after this many frames; -1 runs until quit
    uint64_t seed = 0;
    bool seedSet = false;
    std::string inputFile;
    std::string traceFile;
    bool traceObjects = false;
    std::string prefsFile;
    int width = 1280, height = 720;
    bool sizeSet = false;
    bool dev = false;
    std::string assetsDir;
    bool log = false;
    std::string clock;  ///< YYYYMMDDhhmmss, empty = the real local clock
    float frameTime = 1.0f / 60.0f;
    std::vector<std::pair<int64_t, std::string>> screenshots;
    std::string start;   ///< game | menu | store | scores (empty = default)
    std::string levels;  ///< level piece file replacing the shipped one
    bool autoplay = false;
    std::string autoplayMode = "expert";  ///< expert | novice (a test stand-in for a new player)
    std::string scene;                    ///< first scene (default "splash")
};

class App {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    App() = default;
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The app that last loaded a scene or ran (a test's own App, or the
    /// process-wide one, which is also the answer before anything has run).
    static App& instance();

    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    /// Loads the scene at the end of the current frame.
    void requestScene(const std::string& name);
    void quit(int exitCode = 0);

    const AppOptions& options() const { return options_; }
    AppOptions& mutableOptions() { return options_; }
    Scene* scene() { return scene_.get(); }
    int64_t frame() const { return frame_; }

    /// Sets the backend; without one, run() uses the headless backend.
    void setVideoBackend(std::unique_ptr<VideoBackend> backend);
    VideoBackend* video() { return video_.get(); }

    /// Called at the start of every logic step with that step's frame number, to
    /// add scripted input to the step's events.
    using FrameHook = std::function<void(int64_t frame, FrameEvents& events)>;
    void setInputHook(FrameHook hook) { inputHook_ = std::move(hook); }

    /// Runs from the first scene until quit or the frame limit. Returns the exit code.
    int run();

    /// run() in pieces, for hosts whose own loop calls us once a display frame
    /// (a browser's animation frames): startLoop() loads the first scene (false
    /// when it cannot), displayFrame() polls, takes the due logic steps and draws
    /// (false once the run is over: quit or the frame limit), endLoop() saves,
    /// closes the trace and returns the exit code.
    bool startLoop();
    bool displayFrame();
    int endLoop();

    /// Builds a scene directly and runs `frames` frames (tests).
    void loadSceneNow(const std::string& name);
    /// Runs n logic steps of options().frameTime, each drawn by the backend (tests, benchmarks).
    void runFrames(int64_t n);
    /// Puts the app back as a fresh process has it: no scene, registered scenes,
    /// options or backend, frame 0, no held touches, and every registered static
    /// reset run (tests reuse the App for several scenarios).
    void reset();
    /// Game statics live for the whole process (they survive scene loads); a
    /// class whose statics a test scenario must start from registers how to
    /// put them back here. Safe to call from static initialisers.
    static void registerStaticReset(std::function<void()> fn);
    static void resetStatics();
    /// Whether the last pause notice said the application went to the background.
    bool inBackground() const { return background_; }

private:
    void prepareLoop();
    void runStep(float dt);
    void deliverPauseNotice(FrameEvents& ev);
    void applyInput(const FrameEvents& ev);
    void applyPointer(const FrameEvents::Pointer& p);
    static int shownTouch(int fingerId);
    void traceInput() const;
    void performPendingLoad();
    /// Start-up timing lines (--log in a window run).
    bool timingLines() const;
    void takeDueScreenshots();
    bool framesLeft() const { return options_.frames < 0 || frame_ < options_.frames; }
    void sleepUntilNextStep();
    static void mergeEvents(FrameEvents& into, const FrameEvents& from);

    static inline App* current_ = nullptr;

    AppOptions options_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool holding_ = false;  ///< the pending scene waits for the art
    std::chrono::steady_clock::time_point holdStart_;
    std::unique_ptr<VideoBackend> video_;
    FrameHook inputHook_;
    int64_t frame_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool background_ = false;
    bool suspended_ = false;  ///< the system put us in the background: no steps (real-time runs)
    // Real-time loop state between display frames.
    FixedStep stepper_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool firstFrame_ = true;
    size_t nextShot_ = 0;
    FrameEvents polled_;   ///< what the backend reported this display frame
    FrameEvents pending_;  ///< input waiting for the next logic step
    struct HeldPointer {
        int fingerId;
        Vec2 pixel;
        bool movedThisFrame;
    };
    std::vector<HeldPointer> held_;
    /// Pointer events held over to the next step (a finger that would begin and
    /// end in one step); carryNext_ collects them while a step is applied.
    std::vector<FrameEvents::Pointer> carry_, carryNext_;
};

}  // namespace platform
