// The store's frame cost and heap allocations per frame, headless at 1280x720:
// standing (the strip gliding, the rider blinking) and with a finger dragging
// the strip to and fro (drag steps, rubber band, culling). Both must stay at 0
// allocations a frame. The title screen standing idle in the same run is the
// peer the store's cost is compared with.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/App.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "scene/Scenes.hpp"
#include "screens/storeMenu.hpp"
#include "support/CountingAllocator.hpp"

namespace {

constexpr int kWarmUpFrames = 120;

struct Screen {
    platform::App& app = platform::App::instance();
    explicit Screen(const char* start) {
        platform::Log::setQuiet(true);
        app.reset();
        auto& o = app.mutableOptions();
        o = {};
        o.headless = true;
        o.width = 1280;
        o.height = 720;
        o.seed = 7;
        o.seedSet = true;
        o.assetsDir = BALL_ASSET_DIR;
        o.start = start;
        std::string error;
        if (platform::applyOptions(app, error) != 0) platform::Log::error("bench_store: " + error);
        scene::registerScenes(app);
        app.loadSceneNow("ball");
        app.runFrames(kWarmUpFrames);
    }
    ~Screen() {
        app.setInputHook({});
        app.reset();
    }
};

/// Runs the benchmark's frames, counting allocations and time per frame.
void measure(benchmark::State& state, Screen& s) {
    const uint64_t before = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) s.app.runFrames(1);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(double(bench::allocationCount() - before) / frames);
    state.counters["ns_per_frame"] = benchmark::Counter(ns / frames);
}

void BM_TitleScreenIdleFrame(benchmark::State& state) {
    Screen s("menu");
    measure(state, s);
}
BENCHMARK(BM_TitleScreenIdleFrame)->Iterations(3000);

void BM_StoreIdleFrame(benchmark::State& state) {
    Screen s("store");
    if (!game::storeMenu::findInstance()) {
        state.SkipWithError("no store in the main scene");
        return;
    }
    measure(state, s);
    state.counters["strip_x"] = benchmark::Counter(double(game::storeMenu::findInstance()->strip.x));
}
BENCHMARK(BM_StoreIdleFrame)->Iterations(3000);

void BM_StoreDragFrame(benchmark::State& state) {
    Screen s("store");
    game::storeMenu* store = game::storeMenu::findInstance();
    if (!store) {
        state.SkipWithError("no store in the main scene");
        return;
    }
    // One finger on the strip, swinging 600 pixels either side of the middle, to and fro.
    int64_t frame = 0;
    s.app.setInputHook([&](int64_t, platform::FrameEvents& ev) {
        const float x = 640 + 600 * std::sin(float(frame) * 0.05f);
        ev.pointers.push_back({1, {x, 180}, frame == 0 ? platform::TouchPhase::Began : platform::TouchPhase::Moved});
        ++frame;
    });
    s.app.runFrames(2);  // the finger's first frames (and the hook's first push) before counting
    measure(state, s);
    state.counters["dragging"] = benchmark::Counter(store->strip.touchIsSlider ? 1 : 0);
    state.counters["strip_x"] = benchmark::Counter(double(store->strip.x));
}
BENCHMARK(BM_StoreDragFrame)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
