// Sprite set-up and clip playback costs:
//  - building every definition of the shipped atlases, as start-up does;
//  - reading every shipped clip list and building its clips' definitions;
//  - one frame step of 100 playing movies (allocations per step must stay 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"
#include "sprites/packerSpriteDef.hpp"
#include "support/CountingAllocator.hpp"

namespace {

// Also sets the asset folder, which the benchmark below relies on. With the error_code overload a
// missing folder gives an empty list instead of an exception. Only stems ending in "_json" count:
// "ball_json.json" is returned as "ball_json", while "ball.json" is skipped.
std::vector<std::string> shippedAtlases() {
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BALL_ASSET_DIR) / "text", ec))
        if (e.path().extension() == ".json" && e.path().stem().string().ends_with("_json"))
            names.push_back(e.path().stem().string());
    return names;
}

void BM_BuildShippedAtlasDefinitions(benchmark::State& state) {
    const auto atlases = shippedAtlases();
    if (atlases.empty()) {
        state.SkipWithError("no baked atlases: build the assets target first");
        return;
    }
    size_t defs = 0;
    for (auto _ : state) {
        // Starts again from zero on each pass, so the counter reports the definitions of one pass
        // and not a sum that grows with the iterations.
        defs = 0;
        for (const auto& atlas : atlases) {
            // This call picks the atlas for the class as a whole. The name listing and the
            // constructor below take no atlas argument, so it must come before them.
            game::packerSpriteDef::setFileName(atlas, 160);
            for (const auto& name : game::packerSpriteDef::getAllImageNames("")) {
                game::packerSpriteDef d(name);
                benchmark::DoNotOptimize(d.radius);
                ++defs;
            }
        }
    }
    state.counters["atlases"] = double(atlases.size());
    state.counters["definitions"] = double(defs);
}
BENCHMARK(BM_BuildShippedAtlasDefinitions)->Unit(benchmark::kMillisecond);

void BM_CreateShippedClipLibraries(benchmark::State& state) {
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    std::vector<std::string> texts;
    std::error_code ec;
    // All texts are loaded before the loop, which keeps disk access out of the timing. A file that
    // can't be read is left out and so is missing from the libraries counter.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BALL_ASSET_DIR) / "clips", ec))
        if (e.path().extension() == ".json")
            if (auto t = platform::readFile(e.path())) texts.push_back(*t);
    if (texts.empty()) {
        state.SkipWithError("no clip lists: build the assets target first");
        return;
    }
    size_t clips = 0;
    for (auto _ : state) {
        // A new scene for each pass stops libraries from piling up. Its destruction falls inside
        // the loop and is part of the measured time.
        platform::Scene scene("bench");
        clips = 0;
        for (const auto& text : texts) {
            auto& lib = scene.createObject("library").addComponent<game::movieLibrary>();
            lib.loadFromText(text, "bench");
            benchmark::DoNotOptimize(lib.createDefs(false));
            clips += lib.clips.size();
        }
    }
    state.counters["libraries"] = double(texts.size());
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_CreateShippedClipLibraries)->Unit(benchmark::kMillisecond);

// Finished one-shot clips start again, so every movie keeps playing.
void replay(void*, game::movie& m, int32_t clipId) { m.Play(clipId, m.currentPlayMode); }

void BM_FrameStepOf100Movies(benchmark::State& state) {
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    platform::Log::setQuiet(true);
    platform::Scene scene("bench");
    auto& lib = scene.createObject("library").addComponent<game::movieLibrary>();
    lib.jsonFile = "ball_json";
    lib.createDefs(true);
    // This check also protects the set-up below, where the clip index is taken modulo the number
    // of clips and would divide by zero on an empty library.
    if (lib.clips.empty()) {
        state.SkipWithError("ball_json is not baked: build the assets target first");
        return;
    }
    // Mixed modes so frame changes, wraps, finishes and restarts all occur.
    const game::playMode modes[] = {game::playMode::repeat, game::playMode::once, game::playMode::onceRev};
    // The modes rotate by index, giving 34 repeating movies, 33 that play once and 33 that play
    // once in reverse.
    for (int i = 0; i < 100; ++i) {
        auto& obj = scene.createObject("movie " + std::to_string(i));
        auto& m = obj.addComponent<game::movie>();
        m.library = &lib;
        // Wraps round when there are fewer clips than movies: with 40 clips, movie 45 gets clip 5.
        m.clipId = i % int(lib.clips.size());
        // The null pointer is what replay receives as its first argument, which it ignores. It
        // needs only the movie and the clip that finished.
        m.delegateOnFinish = game::Del{&replay, nullptr};
        // The library and clip id are set before this call, and Play comes after it, so playback
        // starts on a movie that is already created.
        m.ensureCreated();
        m.Play(m.clipId, modes[i % 3]);
    }
    for (auto& c : lib.clips) c.framesPadding = 0.5f;  // a new frame every other step
    scene.step(1.0f / 60.0f);                          // first step: set-ups and list snapshots

    const uint64_t before = bench::allocationCount();
    int64_t steps = 0;
    for (auto _ : state) {
        scene.step(1.0f / 60.0f);
        ++steps;
    }
    state.counters["allocs_per_step"] = double(bench::allocationCount() - before) / double(steps);
    // The quiet switch belongs to the whole process, not to this scene, so it is turned off again
    // for whatever runs next.
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_FrameStepOf100Movies);

}  // namespace

BENCHMARK_MAIN();
