#include "platform/web/WebBackends.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "platform/AudioBackend.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Url.hpp"
#include "platform/sdl/OpenAlAudio.hpp"
#include "platform/web/WebVideo.hpp"

namespace platform::web {
namespace {

// The page mounts its persistent store here before the game starts (storage.js).
constexpr const char* kPrefDir = "/prefs";

std::filesystem::path prefDir() { return kPrefDir; }

bool openInNewTab(const char* url) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url) != 0;
}

/// What the main loop keeps between animation frames.
struct Loop {
    App* app = nullptr;
    WebVideo* video = nullptr;
    bool firstDrawn = false;
    bool report = false;  ///< a line every few seconds on the steps kept (--log)
    std::string scene;    ///< the scene running, to say when another starts
    double windowStart = 0;
    int64_t windowSteps = 0, windowFrames = 0;
};
Loop gLoop;

void reportRate(double now) {
    const double seconds = (now - gLoop.windowStart) / 1000.0;
    const int64_t steps = gLoop.app->frame() - gLoop.windowSteps;
    const int64_t frames = gLoop.video ? gLoop.video->framesDrawn() - gLoop.windowFrames : 0;
    std::printf("web: %lld logic steps and %lld frames drawn in %.2f s (%.1f steps a second)\n",
                static_cast<long long>(steps), static_cast<long long>(frames), seconds, double(steps) / seconds);
    gLoop.windowStart = now;
    gLoop.windowSteps = gLoop.app->frame();
    gLoop.windowFrames = gLoop.video ? gLoop.video->framesDrawn() : 0;
}

void frame() {
    App& app = *gLoop.app;
    const bool more = app.displayFrame();
    const double now = emscripten_get_now();  // milliseconds since the page began to load
    if (const Scene* scene = app.scene(); scene && scene->name() != gLoop.scene) {
        gLoop.scene = scene->name();
        std::printf("web: scene %s running from logic step %lld\n", gLoop.scene.c_str(),
                    static_cast<long long>(app.frame()));
    }
    if (!gLoop.firstDrawn && gLoop.video && gLoop.video->framesDrawn() > 0) {
        gLoop.firstDrawn = true;
        std::printf("web: first frame drawn %.0f ms after the page began to load\n", now);
        gLoop.windowStart = now;
        gLoop.windowSteps = app.frame();
        gLoop.windowFrames = gLoop.video->framesDrawn();
    }
    if (gLoop.report && gLoop.firstDrawn && now - gLoop.windowStart >= 2000) reportRate(now);
    if (!more) {
        emscripten_cancel_main_loop();
        const int code = app.endLoop();
        std::printf("web: the game ended with status %d\n", code);
    }
}

}  // namespace

void installSystemServices() {
    Url::setOpener(openInNewTab);
    Prefs::setPrefDirProvider(prefDir);
}

bool installVideo(App& app) {
    const auto& o = app.options();
    // Without --size the game takes the page's shape, as an app takes its screen's.
    auto video = o.sizeSet ? WebVideo::open(o.width, o.height) : WebVideo::open(0, 0);
    if (!video) return false;
    gLoop.video = video.get();
    app.setVideoBackend(std::move(video));
    return true;
}

void installAudio(App&) {
    auto backend = sdl::makeOpenAlAudio();
    if (!backend) {
        Log::error("audio: the page has no Web Audio; the game runs silent");
        return;
    }
    AudioBackend::install(std::move(backend));
}

int runInBrowser(App& app) {
    gLoop.app = &app;
    gLoop.report = app.options().log;
    std::printf("web: %d preferences read from %s\n", Prefs::keyCount(), Prefs::file().string().c_str());
    if (!app.startLoop()) return 1;
    // 0 frames a second: called on every animation frame; the app takes the
    // fixed 60 logic steps a second from the real time between them.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

}  // namespace platform::web
