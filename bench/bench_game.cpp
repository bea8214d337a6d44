// Frame cost of the main scene's game step (course, player, blocks, camera,
// clip players, sound) over a bot-played run, with and without the bot's own
// cost, the bot's decision alone, heap allocations per frame after the run has
// started, and the overdraw of a frame in play. Headless: the null video
// backend still builds every draw batch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bot/autoPlayer.hpp"
#include "platform/App.hpp"
#include "platform/Backend.hpp"
#include "platform/Camera.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"
#include "platform/RenderBatcher.hpp"
#include "platform/Scene.hpp"
#include "platform/ScenePainter.hpp"
#include "platform/Texture.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "screens/end.hpp"
#include "support/CountingAllocator.hpp"

namespace {

// Long enough for the splash to hand over and the first run to start.
constexpr int kWarmUpFrames = 240;

struct Game {
    platform::App& app = platform::App::instance();
    /// `levels`: a level piece file to play instead of the shipped one.
    explicit Game(const std::string& levels = {}, int width = 1136, int height = 640, bool autoplay = true) {
        platform::Log::setQuiet(true);
        app.reset();
        auto& o = app.mutableOptions();
        o = {};
        o.headless = true;
        o.width = width;
        o.height = height;
        o.seed = 7;
        o.seedSet = true;
        o.assetsDir = BALL_ASSET_DIR;
        o.start = "game";
        o.levels = levels;
        o.autoplay = autoplay;  // the main scene adds its bot
        std::string error;
        if (platform::applyOptions(app, error) != 0) platform::Log::error("bench_game: " + error);
        scene::registerScenes(app);
        app.loadSceneNow("ball");
        app.runFrames(kWarmUpFrames);
    }
    Game(int width, int height) : Game({}, width, height) {}
    ~Game() { app.reset(); }
    game::autoPlayer* bot() const { return app.scene() ? app.scene()->find<game::autoPlayer>() : nullptr; }
    /// Course x the ball has reached, to show the run is really played.
    float ballX() const {
        auto* p = app.scene() ? app.scene()->find<game::player>() : nullptr;
        return p ? p->motion.pos.x : -1;
    }
};

void BM_GameFrame(benchmark::State& state) {
    Game g;
    // The bot's decision is timed on its own, so the game's own step shows apart from it.
    auto* bot = g.bot();
    std::chrono::steady_clock::duration botTime{};
    g.app.setInputHook([&](int64_t, platform::FrameEvents& ev) {
        const auto start = std::chrono::steady_clock::now();
        if (bot) bot->play(ev);
        botTime += std::chrono::steady_clock::now() - start;
    });
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) g.app.runFrames(1);
    const double total = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double botNs = std::chrono::duration<double, std::nano>(botTime).count();
    const double frames = double(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["game_ns_per_frame"] = benchmark::Counter((total - botNs) / frames);
    state.counters["bot_ns_per_frame"] = benchmark::Counter(botNs / frames);
    state.counters["ball_x"] = benchmark::Counter(double(g.ballX()));
    if (!bot) state.SkipWithError("the main scene has no bot");
}
BENCHMARK(BM_GameFrame)->Iterations(10000);

// The bot's own figure: one decision (what to touch this step) on a running scene.
void BM_BotDecision(benchmark::State& state) {
    Game g;
    auto* bot = g.bot();
    platform::FrameEvents ev;
    ev.pointers.reserve(8);
    for (auto _ : state) {
        ev.pointers.clear();
        if (bot) bot->play(ev);
        benchmark::DoNotOptimize(ev.pointers.data());
    }
    if (!bot) state.SkipWithError("the main scene has no bot");
}
BENCHMARK(BM_BotDecision);

/// Shaded pixels per screen pixel: every triangle's screen area after clipping
/// to the viewport, split into blended and opaque draws as the GL device splits
/// them (opacity of file art read from the PNG).
class OverdrawMeter : public platform::BatchSink {
public:
    OverdrawMeter(int w, int h) : w_(w), h_(h) {}
    double blended = 0, opaque = 0;
    int draws = 0;                            ///< draw calls (batches)
    std::map<std::string, double> byTexture;  ///< shaded pixels by texture name

    void beginCamera(const platform::Camera& cam, const platform::Mat4& vp) override {
        vp_ = vp;
        cover_ = cam.edgeCover;
    }
    void drawBatches(std::span<const platform::BatchVertex> v, std::span<const uint16_t> idx,
                     std::span<const platform::Batch> batches) override {
        draws += int(batches.size());
        for (const auto& b : batches) {
            const bool noBlend = b.drawsUnblended(textureOpaque(b.texture));
            // Clipped batches are shaded only inside the camera's edge cover.
            const platform::Vec2 lo = b.clipped ? cover_.lo * 2.0f - 1.0f : platform::Vec2(-1, -1);
            const platform::Vec2 hi = b.clipped ? cover_.hi * 2.0f - 1.0f : platform::Vec2(1, 1);
            for (uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
                const double a = screenArea(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position, lo, hi);
                (noBlend ? opaque : blended) += a;
                byTexture[b.texture ? b.texture->name : std::string("(untextured)")] += a;
            }
        }
    }

private:
    bool textureOpaque(const platform::Texture* t) {
        if (!t) return true;
        auto it = opaque_.find(t);
        if (it != opaque_.end()) return it->second;
        auto px = t->withPixels();
        bool op = px && !px->rgba.empty();
        for (size_t i = 3; px && i < px->rgba.size() && op; i += 4) op = px->rgba[i] == 255;
        return opaque_[t] = op;
    }
    double screenArea(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec2 lo,
                      platform::Vec2 hi) const {
        std::vector<platform::Vec2> poly;
        for (platform::Vec3 p : {a, b, c}) {
            platform::Vec4 q = vp_ * platform::Vec4(p, 1.0f);
            if (q.w <= 1e-6f) return 0;  // behind the camera: the game draws nothing there
            poly.emplace_back(q.x / q.w, q.y / q.w);
        }
        // Clip against the four edges of the rectangle lo..hi (Sutherland-Hodgman).
        for (int edge = 0; edge < 4; ++edge) {
            std::vector<platform::Vec2> out;
            auto inside = [&](platform::Vec2 p) {
                float c = edge < 2 ? p.x : p.y;
                return edge % 2 == 0 ? c >= (edge < 2 ? lo.x : lo.y) : c <= (edge < 2 ? hi.x : hi.y);
            };
            for (size_t i = 0; i < poly.size(); ++i) {
                platform::Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
                const bool pi = inside(p), qi = inside(q);
                if (pi) out.push_back(p);
                if (pi != qi) {
                    const float bound = edge % 2 == 0 ? (edge < 2 ? lo.x : lo.y) : (edge < 2 ? hi.x : hi.y);
                    const float pc = edge < 2 ? p.x : p.y, qc = edge < 2 ? q.x : q.y;
                    out.push_back(p + (q - p) * ((bound - pc) / (qc - pc)));
                }
            }
            poly = std::move(out);
            if (poly.empty()) return 0;
        }
        double twice = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const platform::Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            twice += double(p.x) * q.y - double(q.x) * p.y;
        }
        return std::abs(twice) / 2 / 4 * double(w_) * double(h_);  // clip space is 2 x 2
    }

    int w_, h_;
    platform::Mat4 vp_{1.0f};
    platform::EdgeCover cover_;
    std::map<const platform::Texture*, bool> opaque_;
};

// Overdraw of the main scene in play at 1280 x 720, averaged over frames a
// second apart.
void BM_Overdraw(benchmark::State& state) {
    Game g(1280, 720);
    platform::ScenePainter painter;
    OverdrawMeter meter(1280, 720);
    int frames = 0;
    for (auto _ : state) {
        g.app.runFrames(60);
        painter.paint(*g.app.scene(), 1280.0f / 720.0f, meter);
        ++frames;
    }
    const double px = 1280.0 * 720.0 * frames;
    state.counters["shaded_per_pixel"] = benchmark::Counter((meter.blended + meter.opaque) / px);
    state.counters["blended_per_pixel"] = benchmark::Counter(meter.blended / px);
    state.counters["opaque_per_pixel"] = benchmark::Counter(meter.opaque / px);
    state.counters["draws_per_frame"] = benchmark::Counter(double(meter.draws) / frames);
    // Where the shaded pixels go: each texture's share of a screen (the larger ones).
    for (const auto& [name, area] : meter.byTexture)
        if (area / px >= 0.02) state.counters["px_" + name] = benchmark::Counter(area / px);
}
BENCHMARK(BM_Overdraw)->Iterations(20)->Unit(benchmark::kMillisecond);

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

// The game-over screen's appearance is a screen change, not play: its heap
// allocations from the frame the run ends over state.range(0) frames (the
// drop-in, the revive countdown running out and the scores saved).
void BM_GameOverAllocations(benchmark::State& state) {
    Game g({}, 1136, 640, false);  // left alone, the ball falls into the first gap
    auto* p = g.app.scene() ? g.app.scene()->find<game::player>() : nullptr;
    // Play allocates nothing after set-up, so the frame the run ends in counts
    // only what the end of the run does.
    uint64_t endingFrame = 0;
    for (int i = 0; p && i < 3000 && !p->run.gameOverUp; ++i) {
        const uint64_t before = bench::allocationCount();
        g.app.runFrames(1);
        endingFrame = bench::allocationCount() - before;
    }
    if (!p || !p->run.gameOverUp) {
        state.SkipWithError("the run did not end");
        return;
    }
    uint64_t allocations = endingFrame;
    for (auto _ : state) {
        const uint64_t before = bench::allocationCount();
        g.app.runFrames(int(state.range(0)));
        allocations += bench::allocationCount() - before;
    }
    const game::end* screen = game::end::findInstance();
    if (!screen || screen->status != game::endStatus::here) state.SkipWithError("the game-over screen is not up");
    state.counters["allocs_total"] = benchmark::Counter(double(allocations));
}
BENCHMARK(BM_GameOverAllocations)->Arg(300)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
