// Coin collections: the per-step evaluation of a pool's worth of full
// collections against a ball rolling through them (spin, bobbing, flights,
// collection hand-off, quad rewrite), with heap allocations counted per step
// and the collections re-laid from their parts as the pool reuses them.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "course/partRecords.hpp"
#include "objects/coinCol.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "support/CountingAllocator.hpp"

namespace {

constexpr int kCollections = 20;  // the main scene's pool
constexpr float kSpacing = 2.2f;  // one sky wave each
constexpr float kStep = 4.0f / 60;

struct countingCollector final : game::collector {
    int collected = 0;
    void collectItem(game::collectType) override { ++collected; }
};

struct coinRig {
    platform::Scene scene{"coins"};
    std::vector<game::coinCol*> cols;
    course::coinColPart wave{{0, 1}, {{0.66f, 1.3f}, {1.32f, 0.7f}, {2.2f, 0.7f}}, 4, 11, 1, true, false};
    countingCollector got;
    float ballX = 0;

    coinRig() {
        platform::Log::setQuiet(true);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        for (int i = 0; i < kCollections; ++i) {
            auto& go = scene.createObject("coinCols");
            go.addComponent<platform::MeshRenderer>();
            cols.push_back(&go.addComponent<game::coinCol>());
        }
        scene.awakeAll();
        for (int i = 0; i < kCollections; ++i) layAt(i, float(i) * kSpacing);
    }

    void layAt(int i, float x) {
        cols[size_t(i)]->disable();
        cols[size_t(i)]->enable(wave, {x, 1});
        cols[size_t(i)]->show();
    }

    /// One player step: the ball moves on, every collection is evaluated, and
    /// a collection left behind is laid out again ahead (as the pool does).
    void step() {
        ballX += kStep;
        game::coinCol::increment();
        for (int i = 0; i < kCollections; ++i) {
            game::coinCol* c = cols[size_t(i)];
            if (c->rightX < ballX - 3) layAt(i, c->leftX + kCollections * kSpacing);
            c->Evaluate({ballX, 1}, 0.15f, 0.225f, false, false, &got);
        }
    }
};

void BM_CoinStep(benchmark::State& state) {
    coinRig rig;
    for (auto _ : state) rig.step();
    state.SetItemsProcessed(state.iterations());
    state.counters["collected"] = benchmark::Counter(double(rig.got.collected));
}
BENCHMARK(BM_CoinStep);

void BM_CoinAllocationsPerStep(benchmark::State& state) {
    coinRig rig;
    const int steps = int(state.range(0));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocationCount();
        for (int i = 0; i < steps; ++i) rig.step();
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocs_per_step"] = benchmark::Counter(double(allocations) / double(steps * state.iterations()));
    state.counters["collected"] = benchmark::Counter(double(rig.got.collected));
}
BENCHMARK(BM_CoinAllocationsPerStep)->Arg(10000)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
