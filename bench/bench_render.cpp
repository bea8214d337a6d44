// CPU cost of drawing a frame of many sprites from one atlas: sorting, batching
// into the pre-allocated buffers and the draw calls the GL backend would make
// (the headless backend runs the same path without the GL calls). Reports draw
// calls, vertices and heap allocations per frame (must be 0 once built).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Camera.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "support/CountingAllocator.hpp"

namespace {

using namespace platform;

struct SpriteField {
    Scene scene{"bench"};
    NullVideo video{1136, 640};
    std::vector<Transform*> moving;
    TextLabel* counter = nullptr;

    // `atlases` textures; sprite i uses atlas i % atlases and a cell of it, and
    // all share one draw order, so only depth and scene order sort them.
    SpriteField(int sprites, int atlases) {
        Log::setQuiet(true);
        Resources::setAssetDir(BALL_ASSET_DIR);
        auto& cam = scene.createObject("camera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.addComponent<Camera>();
        std::vector<std::shared_ptr<Texture>> tex;
        for (int a = 0; a < atlases; ++a) tex.push_back(Texture::solid("atlas", 256, 256, 0xFFFFFFFFu));
        for (int i = 0; i < sprites; ++i) {
            auto& go = scene.createObject("s");
            go.transform().setLocalPosition({float(i % 40) * 0.25f - 5, float(i / 40) * 0.25f - 3, 0});
            auto& sr = go.addComponent<SpriteRenderer>();
            Sprite s = Sprite::fromTexture(tex[size_t(i % atlases)], 100);
            s.rectOrigin = {float(i % 8) * 32, float((i / 8) % 8) * 32};
            s.rectSize = {32, 32};
            sr.setSprite(s);
            moving.push_back(&go.transform());
        }
        auto& label = scene.createObject("label");
        counter = &label.addComponent<TextLabel>();
        counter->setText("frame 0000000");
        frame();  // first frame sizes every buffer
    }
    void frame() {
        // Everything moves a little, and the label's text changes, as in play.
        for (Transform* t : moving) {
            Vec3 p = t->localPosition();
            t->setLocalPosition({p.x + 0.001f, p.y, p.z});
        }
        char buf[32];
        int n = std::snprintf(buf, sizeof buf, "frame %07d", frames++ % 10000000);
        counter->setText({buf, size_t(n)});
        video.render(scene);
    }
    int frames = 0;
};

void BM_RenderSprites(benchmark::State& state) {
    SpriteField f(int(state.range(0)), int(state.range(1)));
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocationCount();
        f.frame();
        allocations += bench::allocationCount() - before;
    }
    state.counters["draw_calls"] = double(f.video.drawCallsLastFrame());
    state.counters["vertices"] = double(f.video.verticesLastFrame());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
// 1,000 sprites from one atlas; then two atlases interleaved in scene order,
// the worst case for batching (every sprite breaks the run).
BENCHMARK(BM_RenderSprites)->Args({1000, 1})->Args({1000, 2})->Args({4000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
