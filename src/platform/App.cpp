#include "platform/App.hpp"

#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Time.hpp"
#include "platform/Trace.hpp"

namespace platform {

App& App::instance() {
    static App app;
    return app;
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
    scene_.reset();  // the old scene's objects go first
    for (auto& b : builders_)
        if (b.first == name) {
            scene_ = std::make_unique<Scene>(name);
            b.second(*scene_);
            scene_->awakeAll();
            return;
        }
    Log::error("scene " + name + " does not exist");
}

void App::performPendingLoad() {
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(name);
}

void App::applyEvents(const FrameEvents& ev) {
    // Turn pointer changes into this frame's touch snapshot. A held pointer that
    // did not move is Stationary; ended pointers show once as Ended.
    Input::clearFrame();
    for (auto& h : held_) h.movedThisFrame = false;
    for (const auto& p : ev.pointers) {
        auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldPointer& h) { return h.fingerId == p.fingerId; });
        if (p.phase == TouchPhase::Began) {
            if (it == held_.end()) held_.push_back({p.fingerId, p.pixel, true});
            Input::addTouch({p.fingerId, p.pixel, TouchPhase::Began});
        } else if (p.phase == TouchPhase::Moved) {
            if (it != held_.end()) {
                it->pixel = p.pixel;
                if (!it->movedThisFrame) Input::addTouch({p.fingerId, p.pixel, TouchPhase::Moved});
                it->movedThisFrame = true;
            }
        } else {
            if (it != held_.end()) {
                Input::addTouch({p.fingerId, it->pixel, p.phase});
                held_.erase(it);
            }
        }
    }
    for (auto& h : held_) {
        bool reported = false;
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::getTouch(i).fingerId == h.fingerId) reported = true;
        if (!reported) Input::addTouch({h.fingerId, h.pixel, TouchPhase::Stationary});
    }
    Input::setBackKeyDown(ev.backKey);
    if (ev.pauseNotice >= 0 && scene_) {
        if (ev.pauseNotice == 1) Prefs::saveIfDirty();
        scene_->notifyApplicationPause(ev.pauseNotice == 1);
    }
}

void App::stepFrame(float dt) {
    Time::beginFrame(frame_, dt);
    if (scene_) {
        scene_->step(dt);
        scene_->purgeDestroyed();
    }
}

void App::runFrames(int64_t n) {
    if (!video_) video_ = std::make_unique<NullVideo>(options_.width, options_.height);
    for (int64_t i = 0; i < n && !quit_; ++i) {
        events_ = FrameEvents{};
        video_->pollEvents(events_);
        if (inputHook_) inputHook_(frame_, events_);
        applyEvents(events_);
        stepFrame(options_.frameTime);
        if (scene_) video_->render(*scene_);
        Trace::endFrame(frame_, scene_ ? scene_->name() : "");
        ++frame_;
        performPendingLoad();
    }
}

int App::run() {
    if (!video_) video_ = std::make_unique<NullVideo>(options_.width, options_.height);
    Screen::set(video_->width(), video_->height(), Screen::dpi());
    loadSceneNow(options_.scene.empty() ? "splash" : options_.scene);
    if (!scene_) return 1;
    size_t nextShot = 0;
    std::sort(options_.screenshots.begin(), options_.screenshots.end());
    while (!quit_ && (options_.frames < 0 || frame_ < options_.frames)) {
        events_ = FrameEvents{};
        video_->pollEvents(events_);
        if (inputHook_) inputHook_(frame_, events_);
        if (events_.quit) break;
        applyEvents(events_);
        // Fixed logic step: the backend paces frames at 60 a second (vsync or a
        // limiter), so one frame is one step of options_.frameTime.
        stepFrame(options_.frameTime);
        if (scene_ && !video_->isHidden()) video_->render(*scene_);
        while (nextShot < options_.screenshots.size() && options_.screenshots[nextShot].first <= frame_) {
            if (options_.screenshots[nextShot].first == frame_) {
                const auto& file = options_.screenshots[nextShot].second;
                if (!video_->screenshot(file)) Log::error("could not write screenshot " + file);
            }
            ++nextShot;
        }
        Trace::endFrame(frame_, scene_ ? scene_->name() : "");
        ++frame_;
        performPendingLoad();
        if (!quit_) video_->waitForNextFrame();
    }
    Prefs::saveIfDirty();
    Trace::close();
    scene_.reset();
    return exitCode_;
}

}  // namespace platform
