// Frame step cost and allocations per frame of the engine sandbox scene, run
// headless (the null video backend still builds every draw batch).
#include <benchmark/benchmark.h>

#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "scene/SandboxScene.hpp"
#include "support/CountingAllocator.hpp"

namespace {

constexpr int kWarmUpFrames = 120;

// A finger that taps every 30 frames and drags in between, plus a back key now
// and then, so the input path does its full work.
void scriptedTaps(int64_t frame, platform::FrameEvents& ev) {
    using platform::TouchPhase;
    int64_t f = frame % 30;
    float x = 100.0f + float(f) * 10.0f;
    if (f == 0)
        ev.pointers.push_back({0, {x, 200}, TouchPhase::Began});
    else if (f < 20)
        ev.pointers.push_back({0, {x, 200}, TouchPhase::Moved});
    else if (f == 20)
        ev.pointers.push_back({0, {x, 200}, TouchPhase::Ended});
    ev.backKey = frame % 90 == 45;
}

struct Sandbox {
    platform::App app;
    Sandbox() {
        platform::Log::setQuiet(true);
        app.registerScene("sandbox", scene::buildSandboxScene);
        app.mutableOptions().headless = true;
        app.mutableOptions().width = 1136;
        app.mutableOptions().height = 640;
        app.setInputHook(scriptedTaps);
        app.loadSceneNow("sandbox");
        app.runFrames(kWarmUpFrames);
    }
};

void BM_SandboxFrame(benchmark::State& state) {
    Sandbox s;
    for (auto _ : state) s.app.runFrames(1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SandboxFrame);

// Building the sandbox scene and running its first frame.
void BM_SandboxStartUpToFirstFrame(benchmark::State& state) {
    platform::Log::setQuiet(true);
    for (auto _ : state) {
        platform::App app;
        app.registerScene("sandbox", scene::buildSandboxScene);
        app.mutableOptions().headless = true;
        app.loadSceneNow("sandbox");
        app.runFrames(1);
        benchmark::DoNotOptimize(app.frame());
    }
}
BENCHMARK(BM_SandboxStartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

// Steady play must not allocate: reports heap allocations per frame after set-up.
void BM_SandboxAllocationsPerFrame(benchmark::State& state) {
    uint64_t setUpStart = bench::allocationCount();
    Sandbox s;
    // Building the scene does allocate; a non-zero figure here shows the counter works.
    state.counters["setup_allocs"] = benchmark::Counter(double(bench::allocationCount() - setUpStart));
    const int frames = int(state.range(0));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocationCount();
        s.app.runFrames(frames);
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames * state.iterations()));
    state.counters["allocs_total"] = benchmark::Counter(double(allocations));
}
BENCHMARK(BM_SandboxAllocationsPerFrame)->Arg(600)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
