// Frame cost of the main scene's game step (course, player, blocks, camera,
// clip players, sound) over a bot-played run, and heap allocations per frame
// after the run has started. Headless: the null video backend still builds
// every draw batch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/App.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "support/CountingAllocator.hpp"

namespace {

// Long enough for the splash to hand over and the first run to start.
constexpr int kWarmUpFrames = 240;

struct Game {
    platform::App& app = platform::App::instance();
    /// `levels`: a level piece file to play instead of the shipped one.
    explicit Game(const std::string& levels = {}) {
        platform::Log::setQuiet(true);
        app.reset();
        auto& o = app.mutableOptions();
        o = {};
        o.headless = true;
        o.width = 1136;
        o.height = 640;
        o.seed = 7;
        o.seedSet = true;
        o.assetsDir = BALL_ASSET_DIR;
        o.start = "game";
        o.levels = levels;
        o.autoplay = true;  // the main scene adds its bot
        std::string error;
        if (platform::applyOptions(app, error) != 0) platform::Log::error("bench_game: " + error);
        scene::registerScenes(app);
        app.loadSceneNow("ball");
        app.runFrames(kWarmUpFrames);
    }
    ~Game() { app.reset(); }
    /// Course x the ball has reached, to show the run is really played.
    float ballX() const {
        auto* p = app.scene() ? app.scene()->find<game::player>() : nullptr;
        return p ? p->pos.x : -1;
    }
};

void BM_GameFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.app.runFrames(1);
    state.SetItemsProcessed(state.iterations());
    state.counters["ball_x"] = benchmark::Counter(double(g.ballX()));
}
BENCHMARK(BM_GameFrame)->Iterations(10000);

/// Runs state.range(0) frames per iteration and reports the heap allocations
/// per frame; returns the total.
uint64_t countFrameAllocations(benchmark::State& state, Game& g) {
    const int frames = int(state.range(0));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocationCount();
        g.app.runFrames(frames);
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames * state.iterations()));
    return allocations;
}

// Play must not allocate once the run is going: heap allocations per frame
// over 10,000 frames (run starts after deaths included).
void BM_GameAllocationsPerFrame(benchmark::State& state) {
    uint64_t setUpStart = bench::allocationCount();
    Game g;
    // Building the scene allocates; a non-zero figure here shows the counter works.
    state.counters["setup_allocs"] = benchmark::Counter(double(bench::allocationCount() - setUpStart));
    state.counters["allocs_total"] = benchmark::Counter(double(countFrameAllocations(state, g)));
}
BENCHMARK(BM_GameAllocationsPerFrame)->Arg(10000)->Iterations(1);

// Heap allocations per frame with pick-ups at ball height over floors that
// overlap: a heart and a giant coin at the start, then a power-up request on
// every piece, so the three statuses start and end in turn and items fly in
// and go back to their pool.
void BM_ItemAllocationsPerFrame(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "bench_item_levels.txt";
    {
        std::ofstream out(file);
        out << "start_0:0:0:20:0:7:block_0_0.4_2 block_6.4_0.4_2 block_12.8_0.4_2 block_19.2_0.4_2 "
               "item_8_0.62_3 item_12_0.62_6 item_16_0.62_0 \n";
        for (int bucket : {0, 1, 2, 9, 10})
            out << "requests_" << bucket << ":0:0:4:0:" << bucket << ":block_0_0.4_2 item_1_0.62_0 \n";
    }
    Game g(file.string());
    countFrameAllocations(state, g);
    state.counters["ball_x"] = benchmark::Counter(double(g.ballX()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ItemAllocationsPerFrame)->Arg(10000)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
