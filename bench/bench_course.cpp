// The course: reading the shipped level file, and the frame step (streaming,
// conversion, release passes) with allocations counted per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "course/bObject.hpp"
#include "course/sceneController.hpp"
#include "platform/Build.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "support/CountingAllocator.hpp"

namespace {

// A file that can't be read gives an empty string instead of an error, so callers carry on with
// empty level text.
std::string shippedLevels() {
    auto text = platform::readFile(std::string(BALL_SOURCE_DIR) + "/assets/levels/puzzles.txt");
    return text ? *text : std::string();
}

// These two add no behaviour of their own: they let a scene object carry the player and camera
// values that the course works from. The rig writes those values by hand, so no real movement or
// camera code takes part in the timing.
struct benchPlayer : platform::Component, course::coursePlayer {};
struct benchCamera : platform::Component, course::courseCamera {};

// A pooled object with a 1.6 by 1 box from its course position.
struct benchObject : course::bObject {
    // The part is ignored, so every type gets the same box around the given point: at (10, 2) it
    // spans x 10 to 11.6 and y 1.5 to 2.5.
    void enable(const course::abstractPart&, platform::Vec2 at) override {
        pos = at;
        leftX = at.x;
        rightX = at.x + 1.6f;
        topY = at.y + 0.5f;
        botY = at.y - 0.5f;
    }
};

// Builds the smallest scene the course can run in. The order matters: the tagged objects must
// exist before createCollections, and the level text, speeds and view must be set before
// startLevel.
struct courseRig {
    platform::Scene scene{"bench"};
    benchPlayer* player;
    benchCamera* cam;
    course::sceneController* course;

    courseRig() {
        platform::Log::setQuiet(true);
        platform::Build::setDev(false);
        // A fixed seed starts each rig from the same random state, which keeps runs comparable.
        platform::Random::seed(1);
        player = &scene.createObject("player").addComponent<benchPlayer>();
        cam = &scene.createObject("camera").addComponent<benchCamera>();
        course = &scene.createObject("course").addComponent<course::sceneController>();
        // Makes 24 objects for each collection type. They share one name and one component class,
        // so the tag is all that tells the types apart.
        for (int t = 0; t < course::collectionTypeCount; ++t)
            for (int i = 0; i < 24; ++i) {
                auto& go = scene.createObject("pooled");
                go.setTag(std::string(course::collectionTypeName(static_cast<course::collectionType>(t))));
                go.addComponent<benchObject>();
            }
        scene.awakeAll();
        course->useLevelText(shippedLevels(), "puzzles.txt");
        course->createCollections();
        player->speedEvaluated = 4;
        player->speedTargetEvaluated = 3;
        // The view starts 8 units wide and 6 high, centred on the origin.
        cam->leftX = -4;
        cam->rightX = 4;
        cam->botY = -3;
        cam->topY = 3;
        course->startLevel();
        course->unPause();
    }
    // Both edges move by the same amount, so the view keeps its width. The player is not moved.
    void scroll(float dx) {
        cam->leftX += dx;
        cam->rightX += dx;
    }
};

void BM_ReadShippedLevelFile(benchmark::State& state) {
    // The file is read before the loop and before the first allocation count, so only
    // loadCatalogue is measured. Its result goes out of scope on each pass, which puts freeing it
    // in the timing too.
    const std::string text = shippedLevels();
    platform::Log::setQuiet(true);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        auto result = course::loadCatalogue(text, "puzzles.txt");
        benchmark::DoNotOptimize(result.value.get());
    }
    state.counters["allocs_per_read"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadShippedLevelFile);

// Steady running at 4 units a second: pieces laid, parts converted and released.
void BM_CourseFrameStepRunning(benchmark::State& state) {
    courseRig rig;
    // 600 steps of 4/60 scroll the view by 40 units, so its right edge goes from 4 to 44 before
    // counting starts.
    for (int i = 0; i < 600; ++i) {  // warm up: every pool and list in use
        rig.scroll(4.0f / 60);
        rig.course->UpdatePublic();
    }
    const uint64_t before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        rig.scroll(4.0f / 60);
        rig.course->UpdatePublic();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["pending"] = rig.course->placeHolderCollection.currentObjectsLength;
}
BENCHMARK(BM_CourseFrameStepRunning);

// Every pending slot taken by parts still ahead of the view: each frame walks the whole list.
void BM_CourseFrameStepFullPendingList(benchmark::State& state) {
    courseRig rig;
    rig.course->UpdatePublic();
    auto& list = rig.course->placeHolderCollection;
    course::airCubePart ahead({0, 0});
    // The loop has no count of its own: it ends when addObject returns false, with no slot left.
    // The view is not scrolled in this benchmark, so the parts at 1e6 stay ahead of it.
    while (list.addObject(ahead, 1e6f, 0, 1)) {
    }
    rig.course->currentRightPoint = 1e6f;  // nothing more to lay
    const uint64_t before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        rig.course->UpdatePublic();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["pending"] = list.currentObjectsLength;
}
BENCHMARK(BM_CourseFrameStepFullPendingList);

}  // namespace

BENCHMARK_MAIN();
