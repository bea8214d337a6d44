#pragma once
// The real main scene, headless, driven step by step as a player would: a
// screen of a chosen size, the shipped levels and art, touches, the back key,
// typed keys and the background notice given per step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "scene/Scenes.hpp"
#include "support/QuietAppTest.hpp"

namespace testsupport {

class MainSceneTest : public QuietAppTest {
protected:
    /// Loads the main scene on a w x h screen; `start` as the --start option.
    void loadMainScene(int w, int h, const std::string& start) {
        auto& app = platform::App::instance();
        app.reset();
        auto& opt = app.mutableOptions();
        opt.headless = true;
        opt.width = w;
        opt.height = h;
        opt.start = start;
        opt.assetsDir = BALL_ASSET_DIR;
        app.setVideoBackend(std::make_unique<platform::NullVideo>(w, h));
        platform::Screen::set(w, h, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        scene::registerScenes(app);
        app.loadSceneNow("ball");
    }
    /// One step with these pointer changes (pixels, origin bottom-left).
    void step(std::vector<platform::FrameEvents::Pointer> pointers, int notice, bool back,
              std::vector<std::string> keys = {}) {
        auto& app = platform::App::instance();
        app.setInputHook([pointers, notice, back, keys](int64_t, platform::FrameEvents& ev) {
            if (notice >= 0) ev.pauseNotice = notice;
            for (const auto& p : pointers) ev.pointers.push_back(p);
            for (const auto& k : keys) ev.keys.push_back(k);
            ev.backKey = ev.backKey || back;
        });
        app.runFrames(1);
        app.setInputHook({});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step({}, -1, false);
    }
    /// A finger down and up again at the middle of a rectangle.
    template <class B>
    void tap(const B& b) {
        const platform::Vec2 at{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
        step({{1, at, platform::TouchPhase::Began}}, -1, false);
        step({{1, at, platform::TouchPhase::Ended}}, -1, false);
    }
};

}  // namespace testsupport
