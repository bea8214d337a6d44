// Scenery late-step costs with the shipped art: the camera runs right (and up
// and down), so the backdrop rewrites its quad every step, clouds leave the
// view and are re-placed, and the darkness fades in and out again and again.
// Allocations per step must stay 0.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "scene/BallSceneScenery.hpp"
#include "screens/globalController.hpp"
#include "sound/soundFiles.hpp"
#include "sprites/background.hpp"
#include "sprites/clouds.hpp"
#include "sprites/foreground.hpp"
#include "support/CountingAllocator.hpp"

namespace {

void BM_SceneryLateStep(benchmark::State& state) {
    platform::Log::setQuiet(true);
    platform::Resources::setAssetDir(BALL_ASSET_DIR);
    platform::Screen::set(1136, 640, 326);
    auto& app = platform::App::instance();
    app.reset();
    game::cameraFollow* cam = nullptr;
    // The builder runs during loadSceneNow and fills in cam through the captured reference, so cam
    // is usable only after the load.
    app.registerScene("sceneryBench", [&cam](platform::Scene& s) {
        soundFiles::addGameSoundController(s);
        auto& camObj = s.createObject("gameCamera");
        auto& camera = camObj.addComponent<platform::Camera>();
        cam = &camObj.addComponent<game::cameraFollow>();
        cam->boundBorderWidth = 0.16f;
        cam->boundBorderHeight = 0.15f;
        scene::addScenery(s, camera);
        s.createObject("globalController").addComponent<game::globalController>().gameCamera = &camera;
    });
    app.loadSceneNow("sceneryBench");
    app.runFrames(1);
    platform::Scene& scene = *app.scene();
    auto* back = scene.find<game::background>();
    auto* front = scene.find<game::foreground>();
    auto layers = scene.findAll<game::clouds>();
    // Switching the layers on and starting them here keeps their set-up out of the allocation
    // count taken below.
    for (auto* c : layers) {
        c->setState(true);
        c->ensureStarted();
    }
    if (!back || !front || layers.size() != 3) {
        state.SkipWithError("scenery missing from the scene");
        return;
    }

    uint64_t steps = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // At 0.05 a step, 900 steps carry the camera 45 units to the right. Its height swings
        // between 1 and 5: 1 at step 0, about 5 near step 1571, and back to 1 near step 3142.
        cam->pos.x += 0.05f;
        cam->pos.y = 1 + 4 * std::abs(std::sin(float(steps) * 0.001f));
        // The components are stepped by hand, not through the app, so only their own work is
        // timed. The camera goes first so that the scenery follows this step's position, not the
        // last one's.
        cam->update();
        // Fires on step 0 and then every 900 steps, inside the measured loop, so the cost of
        // starting a fade is counted as well.
        if (steps % 900 == 0) front->setDarkness(true);
        front->update();
        back->lateUpdate();
        for (auto* c : layers) c->lateUpdate();
        ++steps;
    }
    const uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs/step"] = steps ? double(allocations) / double(steps) : 0;
    state.counters["camera x"] = double(cam->pos.x);
    // The reset comes after the last counter because that counter still reads the scene's camera.
    app.reset();
}
BENCHMARK(BM_SceneryLateStep);

}  // namespace

BENCHMARK_MAIN();
