#include "platform/sdl/SdlVideo.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Input.hpp"
#include "platform/LaunchArt.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SoundFile.hpp"
#include "platform/TextureDecoder.hpp"

namespace platform::sdl {
namespace {

double secondsSince(uint64_t start) {
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

/// CPU time of the whole process (every thread, the GL driver's included).
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double wallClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

constexpr int kHalfArtMaxHeight = 900;

/// The texture folder's pictures with their sizes.
std::vector<std::pair<std::filesystem::path, std::uintmax_t>> artFiles() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::path, std::uintmax_t>> files;
    for (const auto& e : fs::directory_iterator(Resources::path("textures"), ec))
        if (e.path().extension() == ".png") files.emplace_back(e.path(), e.file_size(ec));
    return files;
}

/// Starts decoding the art a game screen of gameW × gameH draws near the start
/// on worker threads, the splash's first, then the first screen's, then the
/// largest, so the art is ready when the main scene first draws while the
/// splash keeps animating. Returns the files in that order.
std::vector<std::filesystem::path> startDecodingArt(int gameW, int gameH) {
    auto order = launchArtOrder(artFiles(), gameW, gameH, launchArtPlan());
    const unsigned cores = std::thread::hardware_concurrency();
    TextureDecoder::preload(order, int(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u)));
    return order;
}

int halvingsFor(int gameHeight) { return gameHeight <= kHalfArtMaxHeight ? 1 : 0; }

}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::open(int width, int height) {
    // Decoding starts before the window and its context, which take a good
    // part of the start-up, with the art resolution the asked-for size needs.
    const Size guessed = landscapeGameSize(width, height);
    const int guessedHalvings = halvingsFor(guessed.height);
    TextureDecoder::setHalvings(guessedHalvings);
    std::vector<std::filesystem::path> launched = startDecodingArt(guessed.width, guessed.height);
    preloadOggFiles(Resources::path("sounds"));
    // Touches arrive as finger events; SDL must not also invent touches from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("window: no display could be opened (") + SDL_GetError() + "); run with --headless");
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; use them
    // only when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "";
    if ((drv == "offscreen" || drv == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Log::error("window: no display could be opened (set DISPLAY or WAYLAND_DISPLAY); run with --headless");
        return nullptr;
    }
    auto v = std::make_unique<SdlVideo>(Key{});
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    v->window_ =
        SDL_CreateWindow("ball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!v->window_) {
        Log::error(std::string("window: cannot create the window (") + SDL_GetError() + "); run with --headless");
        return nullptr;
    }
    v->context_ = SDL_GL_CreateContext(v->window_);
    if (!v->context_) {
        Log::error(std::string("window: no OpenGL ES 2 context (") + SDL_GetError() + "); run with --headless");
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // the app sleeps until each step is due, with or without vsync
    v->device_ = std::make_unique<GlDevice>();
    if (!v->device_->init()) {
        Log::error("window: the OpenGL ES 2 renderer could not be set up; run with --headless");
        return nullptr;
    }
    SDL_GL_GetDrawableSize(v->window_, &v->drawW_, &v->drawH_);
    // The game is laid out landscape: other window shapes show it letterboxed.
    const Size game = landscapeGameSize(v->drawW_, v->drawH_);
    v->gameW_ = game.width;
    v->gameH_ = game.height;
    // The art is baked for screens of 1080 rows; up to 900 rows half of it is
    // as sharp on screen and costs a quarter of the memory and fill. A
    // drawable of another size or shape than asked for (a high-density
    // display, a window manager's own size) starts the decoding again with the
    // resolution and the pictures it needs.
    const int halvings = halvingsFor(v->gameH_);
    if (halvings != guessedHalvings ||
        tabletShape(v->gameW_, v->gameH_) != tabletShape(guessed.width, guessed.height)) {
        TextureDecoder::stop();
        TextureDecoder::setHalvings(halvings);
        launched = startDecodingArt(v->gameW_, v->gameH_);
    }
    // Every picture of the screen's shape can be asked for by name later; the
    // first scene switch waits for the first screen's.
    std::vector<std::filesystem::path> shapeArt = launchArtOrder(artFiles(), v->gameW_, v->gameH_);
    v->device_->residency().setFiles(std::move(shapeArt));
    const std::vector<std::string> wait = launchWaitNames(launched, launchArtPlan());
    const std::vector<std::string_view> waitViews(wait.begin(), wait.end());
    v->device_->residency().waitFor(waitViews);
    v->updateViewport();

    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(v->window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 160;
    Screen::set(v->gameW_, v->gameH_, ddpi);
    Log::debug("window: " + drv + ", " + std::to_string(v->gameW_) + "x" + std::to_string(v->gameH_) +
               " drawable pixels");
    return v;
}

SdlVideo::~SdlVideo() {
    if (presented_ > 1) {
        double t = secondsSince(firstSwap_);
        char buf[128];
        std::snprintf(buf, sizeof buf, "window: %lld frames presented in %.2f s (%.1f a second)",
                      static_cast<long long>(presented_), t, double(presented_ - 1) / t);
        Log::debug(buf);
    }
    if (playShown_ && presented_ > playPresented_) {
        char buf[160];
        const double seconds = secondsSince(playSwap_);
        const auto frames = presented_ - playPresented_;
        std::snprintf(buf, sizeof buf,
                      "window: %.3f ms of CPU per presented frame in the main scene (%lld frames, %.1f a second)",
                      1000.0 * (processCpuSeconds() - playCpu_) / double(frames), static_cast<long long>(frames),
                      double(frames) / seconds);
        Log::debug(buf);
    }
    TextureDecoder::stop();
    device_.reset();  // its GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::updateViewport() {
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    viewport_ = fitViewport(drawW_, drawH_, gameW_, gameH_);
    SdlEventMapper::Geometry g;
    g.gameW = gameW_;
    g.gameH = gameH_;
    g.drawW = drawW_;
    g.drawH = drawH_;
    SDL_GetWindowSize(window_, &g.windowW, &g.windowH);
    g.viewport = viewport_;
    mapper_.setGeometry(g);
}

void SdlVideo::pollEvents(FrameEvents& out) {
    mapper_.beginFrame(out);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        mapper_.handle(e, out);
        if (mapper_.takeFullscreenToggle()) {
            bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            updateViewport();
        }
        if (mapper_.takeResize()) updateViewport();
    }
    // Art decoded ahead goes to the GPU a few milliseconds a display frame,
    // drawn or hidden (the first scene switch waits for the first screen's).
    device_->residency().uploadDecoded(0.008);
}

void SdlVideo::render(Scene& scene) {
    if (mapper_.hidden()) return;
    device_->beginFrame(drawW_, drawH_, viewport_);
    drawCalls_ = painter_.paint(scene, float(gameW_) / float(gameH_), *device_);
    framePending_ = true;
    if (!playShown_ && scene.name() != renderedScene_) renderedScene_ = scene.name();
}

bool SdlVideo::screenshot(const std::string& pngFile, std::string& error) {
    // The frame is still in the back buffer: it is presented in waitForNextFrame().
    if (!framePending_) {
        error = "the window drew no frame (hidden or minimised)";
        return false;
    }
    return device_->writeScreenshot(pngFile, error);
}

void SdlVideo::waitForNextFrame() {
    if (framePending_) {
        SDL_GL_SwapWindow(window_);
        framePending_ = false;
        const double interval = lastSwapEnd_ ? secondsSince(lastSwapEnd_) : 0;
        lastSwapEnd_ = SDL_GetPerformanceCounter();
        if (presented_++ == 0) {
            firstSwap_ = lastSwapEnd_;
            char buf[96];
            std::snprintf(buf, sizeof buf, "window: first frame presented at %.3f (wall clock)", wallClockSeconds());
            Log::debug(buf);
        }
        if (!playShown_) {
            if (interval > longestGap_) longestGap_ = interval;
            if (renderedScene_ == "ball") {
                playShown_ = true;
                playCpu_ = processCpuSeconds();
                playPresented_ = presented_;
                playSwap_ = lastSwapEnd_;
                char buf[160];
                std::snprintf(buf, sizeof buf,
                              "window: main scene presented at %.3f (wall clock); longest gap between frames "
                              "before it %.0f ms",
                              wallClockSeconds(), 1000.0 * longestGap_);
                Log::debug(buf);
            }
        }
    }
}

}  // namespace platform::sdl
