#include "platform/App.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/AudioBackend.hpp"
#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/ScreenFit.hpp"
#include "platform/Time.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {
long msSince(std::chrono::steady_clock::time_point t) {
    return long(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
}
}  // namespace

App& App::instance() {
    static App app;
    return current_ ? *current_ : app;
}

App::~App() {
    scene_.reset();  // components may still ask for the app while they go
    if (current_ == this) current_ = nullptr;
}

void App::registerScene(const std::string& name, SceneBuilder builder) {
    for (auto& b : builders_)
        if (b.first == name) {
            b.second = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
}

bool App::hasScene(const std::string& name) const {
    for (auto& b : builders_)
        if (b.first == name) return true;
    return false;
}

void App::requestScene(const std::string& name) { pendingScene_ = name; }

void App::quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void App::setVideoBackend(std::unique_ptr<VideoBackend> backend) { video_ = std::move(backend); }

void App::loadSceneNow(const std::string& name) {
    current_ = this;
    scene_.reset();  // the old scene's objects go first
    for (auto& b : builders_)
        if (b.first == name) {
            const auto start = std::chrono::steady_clock::now();
            scene_ = std::make_unique<Scene>(name);
            b.second(*scene_);
            scene_->awakeAll();
            if (timingLines()) Log::debug("scene " + name + " built in " + std::to_string(msSince(start)) + " ms");
            return;
        }
    Log::error("scene " + name + " does not exist");
}

bool App::timingLines() const { return !options_.headless && Log::debugToStderr(); }

void App::performPendingLoad() {
    if (pendingScene_.empty()) return;
    // Art decoded at launch is waited for with the current scene on screen
    // (drawn, not stepped), so the new scene's first frame does not stall.
    if (video_ && !video_->assetsReady()) {
        if (!holding_) holdStart_ = std::chrono::steady_clock::now();
        holding_ = true;
        return;
    }
    if (holding_ && timingLines())
        Log::debug("scene " + pendingScene_ + " waited " + std::to_string(msSince(holdStart_)) + " ms for the art");
    holding_ = false;
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(name);
}

namespace {
std::vector<std::function<void()>>& staticResets() {
    static std::vector<std::function<void()>> resets;  // function-local: usable from static initialisers
    return resets;
}
}  // namespace

void App::registerStaticReset(std::function<void()> fn) { staticResets().push_back(std::move(fn)); }

void App::resetStatics() {
    for (auto& fn : staticResets()) fn();
}

void App::reset() {
    scene_.reset();
    resetStatics();
    // Options, scenes and the backend are set up by each run (a test's or main's).
    options_ = AppOptions{};
    builders_.clear();
    video_.reset();
    holding_ = false;
    stepper_ = FixedStep{};
    firstFrame_ = true;
    nextShot_ = 0;
    pendingScene_.clear();
    frame_ = 0;
    quit_ = false;
    exitCode_ = 0;
    background_ = false;
    suspended_ = false;
    held_.clear();
    carry_.clear();
    carryNext_.clear();
    polled_ = FrameEvents{};
    pending_ = FrameEvents{};
    Input::clearFrame();
    Time::reset();
    // A hook may point into whoever set it (a finished test's fixture).
    inputHook_ = nullptr;
}

void App::mergeEvents(FrameEvents& into, const FrameEvents& from) {
    into.quit = into.quit || from.quit;
    into.backKey = into.backKey || from.backKey;
    if (from.pauseNotice >= 0) into.pauseNotice = from.pauseNotice;
    into.pointers.insert(into.pointers.end(), from.pointers.begin(), from.pointers.end());
    into.keys.insert(into.keys.end(), from.keys.begin(), from.keys.end());
}

void App::deliverPauseNotice(FrameEvents& ev) {
    if (ev.pauseNotice < 0) return;
    background_ = ev.pauseNotice == 1;
    if (background_ && Prefs::isDirty()) Prefs::save();  // the process may not come back
    if (scene_) scene_->notifyApplicationPause(background_);
    if (Trace::enabled()) Trace::event("pauseNotice", {{"background", background_}});
    ev.pauseNotice = -1;
}

void App::applyInput(const FrameEvents& ev) {
    // Turn pointer changes into this step's touch snapshot: one touch per
    // finger. A held pointer that did not move is Stationary; an ended one shows
    // once as Ended. A touch never begins and ends in the same step: an event
    // that would do that (and every later one of that finger) is carried over to
    // the next step. With multi-touch off only the first finger down is seen
    // until it lifts.
    Input::clearFrame();
    for (auto& h : held_) h.movedThisFrame = false;
    carryNext_.clear();
    for (const auto& p : carry_) applyPointer(p);
    for (const auto& p : ev.pointers) applyPointer(p);
    std::swap(carry_, carryNext_);
    for (auto& h : held_)
        if (shownTouch(h.fingerId) < 0) Input::addTouch({h.fingerId, h.pixel, TouchPhase::Stationary});
    Input::setBackKeyDown(ev.backKey);
    for (const auto& k : ev.keys) Input::addKey(k);
}

int App::shownTouch(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::getTouch(i).fingerId == fingerId) return i;
    return -1;
}

void App::applyPointer(const FrameEvents::Pointer& p) {
    auto carry = [&] {
        if (carryNext_.size() < carryNext_.capacity()) carryNext_.push_back(p);
    };
    for (const auto& c : carryNext_)
        if (c.fingerId == p.fingerId) return carry();  // keep the finger's order
    auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldPointer& h) { return h.fingerId == p.fingerId; });
    const int shown = shownTouch(p.fingerId);
    switch (p.phase) {
        case TouchPhase::Began:
            if (it != held_.end()) return;   // already down: a repeated press
            if (shown >= 0) return carry();  // it ended in this step: begin again in the next
            if (!Time::multiTouchEnabled() && !held_.empty()) return;
            if (held_.size() >= size_t(Input::kMaxTouches)) return;
            held_.push_back({p.fingerId, p.pixel, true});
            Input::addTouch({p.fingerId, p.pixel, TouchPhase::Began});
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it == held_.end()) return;
            it->pixel = p.pixel;
            it->movedThisFrame = true;
            if (shown < 0)
                Input::addTouch({p.fingerId, p.pixel, TouchPhase::Moved});
            else  // began or moved already in this step: one touch, at the newest place
                Input::setTouchPosition(shown, p.pixel);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it == held_.end()) return;
            if (shown >= 0 && Input::getTouch(shown).phase == TouchPhase::Began) return carry();
            if (shown >= 0)
                Input::replaceTouch(shown, {p.fingerId, p.pixel, p.phase});  // moved, then lifted
            else
                Input::addTouch({p.fingerId, p.pixel, p.phase});
            held_.erase(it);
            return;
    }
}

void App::traceInput() const {
    if (!Trace::enabled()) return;
    static constexpr const char* kPhase[] = {"began", "moved", "stationary", "ended", "canceled"};
    nlohmann::json touches = nlohmann::json::array();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::getTouch(i);
        touches.push_back({{"id", t.fingerId}, {"pos", {t.position.x, t.position.y}}, {"phase", kPhase[int(t.phase)]}});
    }
    nlohmann::json input = {{"touches", std::move(touches)}, {"back", Input::backKeyDown()}};
    if (Input::keyCount() > 0) {
        nlohmann::json keys = nlohmann::json::array();
        for (int i = 0; i < Input::keyCount(); ++i) keys.push_back(std::string(Input::key(i)));
        input["keys"] = std::move(keys);
    }
    Trace::setField("input", std::move(input));
}

void App::runStep(float dt) {
    if (inputHook_) inputHook_(frame_, pending_);
    if (pending_.quit) quit_ = true;
    deliverPauseNotice(pending_);
    applyInput(pending_);
    pending_.pointers.clear();
    pending_.keys.clear();
    pending_.backKey = false;
    Time::beginFrame(frame_, dt);
    Clock::advance(dt);
    if (scene_) {
        scene_->step(dt);
        scene_->purgeDestroyed();
    }
    AudioBackend::current().update();
    // Write-through: a value changed in this step reaches the disk now.
    Prefs::saveIfDirty();
    traceInput();
    // A trace that cannot be written whole makes the run fail (said by Trace).
    if (!Trace::endFrame(frame_, scene_ ? scene_->name() : "")) quit(1);
    ++frame_;
    performPendingLoad();
}

void App::prepareLoop() {
    current_ = this;
    if (!video_) {
        // Headless runs lay the game out as a window of that size would show it.
        const Size game = landscapeGameSize(options_.width, options_.height);
        video_ = std::make_unique<NullVideo>(game.width, game.height);
    }
    Screen::set(video_->width(), video_->height(), Screen::dpi());
    // Room for a busy frame's events, so polling does not allocate in steady play.
    for (FrameEvents* ev : {&polled_, &pending_}) {
        ev->pointers.reserve(64);
        ev->keys.reserve(Input::kMaxKeys);
    }
    held_.reserve(size_t(Input::kMaxTouches));
    carry_.reserve(64);
    carryNext_.reserve(64);
}

void App::runFrames(int64_t n) {
    prepareLoop();
    for (int64_t i = 0; i < n && !quit_; ++i) {
        polled_.pointers.clear();
        polled_.keys.clear();
        polled_.backKey = polled_.quit = false;
        polled_.pauseNotice = -1;
        video_->pollEvents(polled_);
        mergeEvents(pending_, polled_);
        runStep(options_.frameTime);
        if (scene_) video_->render(*scene_);
    }
}

void App::takeDueScreenshots() {
    const int64_t shown = frame_ - 1;  // the last step drawn
    while (nextShot_ < options_.screenshots.size() && options_.screenshots[nextShot_].first <= shown) {
        const auto& file = options_.screenshots[nextShot_].second;
        std::string error;
        if (!video_->screenshot(file, error)) {
            Log::error("screenshot of frame " + std::to_string(options_.screenshots[nextShot_].first) + ": " + error);
            quit(1);  // asked for and not delivered: the run has failed
        }
        ++nextShot_;
    }
}

int App::run() {
    if (!startLoop()) return 1;
    while (displayFrame()) sleepUntilNextStep();
    return endLoop();
}

bool App::startLoop() {
    prepareLoop();
    loadSceneNow(options_.scene.empty() ? "splash" : options_.scene);
    if (!scene_) return false;
    nextShot_ = 0;
    std::sort(options_.screenshots.begin(), options_.screenshots.end());
    stepper_.reset();
    firstFrame_ = true;
    return true;
}

bool App::displayFrame() {
    if (quit_ || !framesLeft()) return false;
    polled_.pointers.clear();
    polled_.keys.clear();
    polled_.backKey = polled_.quit = false;
    polled_.pauseNotice = -1;
    video_->pollEvents(polled_);
    if (polled_.quit) return false;
    mergeEvents(pending_, polled_);

    const bool realTime = !options_.headless;
    int steps = 1;
    if (realTime) {
        auto now = std::chrono::steady_clock::now();
        double elapsed = firstFrame_ ? FixedStep::kStep : std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
        firstFrame_ = false;
        // A real background notice is delivered at once, and the game then
        // does not step (as a phone suspends it) until it is back in front.
        // Scripted notices arrive inside a step and never suspend, so a
        // script can bring the game back.
        if (polled_.pauseNotice >= 0) suspended_ = polled_.pauseNotice == 1;
        deliverPauseNotice(pending_);
        steps = suspended_ ? 0 : stepper_.advance(elapsed);
        if (suspended_) {
            stepper_.reset();
            firstFrame_ = true;         // on return, start with one step, not a catch-up
            pending_.pointers.clear();  // input given to a suspended game is lost
            pending_.keys.clear();
            pending_.backKey = false;
        }
    }
    // A scene switch waiting for the art: no steps (frame numbers and scripted
    // input stay where they are), the current scene is drawn until it can go.
    bool held = false;
    if (!pendingScene_.empty()) {
        performPendingLoad();
        held = !pendingScene_.empty();
        if (held) {
            steps = 0;
            stepper_.reset();
            firstFrame_ = true;
        }
    }
    for (int i = 0; i < steps && !quit_ && framesLeft() && pendingScene_.empty(); ++i)
        runStep(realTime ? float(FixedStep::kStep) : options_.frameTime);
    if ((steps > 0 || held) && scene_ && !video_->isHidden()) {
        video_->render(*scene_);
        takeDueScreenshots();
    }
    return !quit_ && framesLeft();
}

void App::sleepUntilNextStep() {
    if (options_.headless) return;
    video_->waitForNextFrame();
    // Sleep until the next step is due, however long the swap took (a
    // swap may block for vsync, return at once, or be slow in software).
    double wait = FixedStep::kStep - stepper_.backlog() -
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame_).count();
    if (suspended_ || video_->isHidden()) wait = 0.05;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int App::endLoop() {
    if (Prefs::isDirty()) Prefs::save();  // the last chance, whatever a failed save asked to wait for
    if (!Trace::close()) exitCode_ = 1;
    scene_.reset();
    return exitCode_;
}

}  // namespace platform
