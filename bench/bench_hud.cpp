// HUD frame costs with the shipped digit atlas:
//  - a coin counter that counts and pops and a distance display set every step,
//    through digit-count changes (mesh rebuilds); allocations per step must stay 0.
#include <benchmark/benchmark.h>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "sprites/points.hpp"
#include "support/CountingAllocator.hpp"

namespace {

void BM_DigitDisplaysStep(benchmark::State& state) {
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    platform::Scene scene("bench");
    auto& coins = scene.createObject("coins").addComponent<game::points>();
    coins.scaleToCamera = false;
    coins.countingEffect = true;
    coins.doPopUp = true;
    coins.addDot = true;
    coins.leftBound = true;
    auto& meters = scene.createObject("meters").addComponent<game::points>();
    meters.scaleToCamera = false;
    meters.addDot = true;
    meters.measure = true;
    meters.measureSpriteName = "unit_cm";
    scene.awakeAll();
    if (game::points::defs[0].isPlaceholder) {
        state.SkipWithError("no baked player_json: build the assets target first");
        return;
    }

    int64_t distance = 0;
    uint64_t steps = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // Coins arrive in bursts; the distance grows by a few metres a step and
        // wraps so the digit count keeps changing both ways.
        if (steps % 20 == 0) coins.addPoints(137);
        distance = (distance + 7) % 2'000'000;
        meters.setPoints(distance, true);
        coins.update();
        ++steps;
    }
    const uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs/step"] = steps ? double(allocations) / double(steps) : 0;
    state.counters["coins shown"] = double(coins.currentPoints);
}
BENCHMARK(BM_DigitDisplaysStep);

}  // namespace

BENCHMARK_MAIN();
