#include "platform/sdl/SdlVideo.hpp"

#include <cctype>
#include <string>

#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace platform::sdl {
namespace {

double secondsSince(uint64_t start) {
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

/// Key names as input scripts write them: lower case, '_' for spaces.
void addKeyName(SDL_Keycode key, FrameEvents& out) {
    std::string name = SDL_GetKeyName(key);
    if (name.empty()) return;
    for (char& c : name) c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    out.keys.push_back(std::move(name));
}

}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::open(int width, int height) {
    // Touches arrive as finger events; SDL must not also invent touches from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("window: no display could be opened (") + SDL_GetError() + "); run with --headless");
        return nullptr;
    }
    std::unique_ptr<SdlVideo> v(new SdlVideo());  // private constructor: make_unique cannot reach it
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    v->window_ = SDL_CreateWindow("ball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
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
    SDL_GL_SetSwapInterval(1);  // drivers that ignore it are paced by the limiter
    v->device_ = std::make_unique<GlDevice>();
    if (!v->device_->init()) {
        Log::error("window: the OpenGL ES 2 renderer could not be set up; run with --headless");
        return nullptr;
    }
    SDL_GL_GetDrawableSize(v->window_, &v->drawW_, &v->drawH_);
    v->gameW_ = v->drawW_;
    v->gameH_ = v->drawH_;
    v->updateViewport();

    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(v->window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 160;
    Screen::set(v->gameW_, v->gameH_, ddpi);
    Log::debug("window: " + std::to_string(v->gameW_) + "x" + std::to_string(v->gameH_) + " drawable pixels");
    return v;
}

SdlVideo::~SdlVideo() {
    device_.reset();  // its GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::updateViewport() {
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    viewport_ = fitViewport(drawW_, drawH_, gameW_, gameH_);
}

Vec2 SdlVideo::toGame(float x, float y) const { return drawableToGame({x, y}, drawH_, viewport_, gameW_, gameH_); }

Vec2 SdlVideo::windowToGame(int x, int y) const {
    // Mouse events are in window points; the drawable may have more pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return toGame(float(x) * float(drawW_) / float(std::max(ww, 1)), float(y) * float(drawH_) / float(std::max(wh, 1)));
}

void SdlVideo::pointer(FrameEvents& out, int finger, Vec2 pos, TouchPhase phase) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        for (const auto& p : out.pointers)
            if (p.fingerId == finger && p.phase == TouchPhase::Began) {
                // Pressed and released within one frame: the release shows next frame.
                if (deferredCount_ < kMaxDeferred) deferred_[deferredCount_++] = {finger, pos, phase};
                return;
            }
    }
    out.pointers.push_back({finger, pos, phase});
}

void SdlVideo::sendPause(FrameEvents& out, bool background) {
    if (paused_ == background) return;
    paused_ = background;
    out.pauseNotice = background ? 1 : 0;
}

void SdlVideo::cancelHeld(FrameEvents& out) {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    if (mouseHeld_) pointer(out, 0, windowToGame(mx, my), TouchPhase::Canceled);
    if (keyHeld_) pointer(out, kKeyFinger, {0.5f * float(gameW_), 0.1f * float(gameH_)}, TouchPhase::Canceled);
    mouseHeld_ = keyHeld_ = false;
}

void SdlVideo::handleWindowEvent(const SDL_WindowEvent& e, FrameEvents& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateViewport(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            cancelHeld(out);
            sendPause(out, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            updateViewport();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelHeld(out);
            sendPause(out, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!hidden_) sendPause(out, false);
            break;
        case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
        default: break;
    }
}

void SdlVideo::handleKey(const SDL_KeyboardEvent& e, bool down, FrameEvents& out) {
    if (e.repeat) return;
    const SDL_Scancode sc = e.keysym.scancode;
    // Space and Up hold a touch in the jump area, at (0.5, 0.9) of the screen from the top-left.
    if (sc == SDL_SCANCODE_SPACE || sc == SDL_SCANCODE_UP) {
        const Vec2 jump{0.5f * float(gameW_), 0.1f * float(gameH_)};
        if (down && !keyHeld_) {
            keyHeld_ = true;
            pointer(out, kKeyFinger, jump, TouchPhase::Began);
        } else if (!down && keyHeld_) {
            keyHeld_ = false;
            pointer(out, kKeyFinger, jump, TouchPhase::Ended);
        }
    }
    if (!down) return;
    if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_BACKSPACE || sc == SDL_SCANCODE_AC_BACK) out.backKey = true;
    if (sc == SDL_SCANCODE_F11) {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        updateViewport();
    }
    addKeyName(e.keysym.sym, out);
}

void SdlVideo::pollEvents(FrameEvents& out) {
    for (int i = 0; i < deferredCount_; ++i) out.pointers.push_back({deferred_[i].finger, deferred_[i].pos, deferred_[i].phase});
    deferredCount_ = 0;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.quit = true; break;
            case SDL_WINDOWEVENT: handleWindowEvent(e.window, out); break;
            case SDL_APP_WILLENTERBACKGROUND: sendPause(out, true); break;
            case SDL_APP_DIDENTERFOREGROUND: sendPause(out, false); break;
            case SDL_KEYDOWN: handleKey(e.key, true, out); break;
            case SDL_KEYUP: handleKey(e.key, false, out); break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events SDL makes from touches are skipped: the finger events count.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseHeld_) break;
                mouseHeld_ = true;
                pointer(out, 0, windowToGame(e.button.x, e.button.y), TouchPhase::Began);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
                pointer(out, 0, windowToGame(e.motion.x, e.motion.y), TouchPhase::Moved);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
                mouseHeld_ = false;
                pointer(out, 0, windowToGame(e.button.x, e.button.y), TouchPhase::Ended);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids from 1 up, so they never meet the mouse's 0.
                int id = 1 + int(uint64_t(e.tfinger.fingerId) % 999);
                Vec2 pos = toGame(e.tfinger.x * float(drawW_), e.tfinger.y * float(drawH_));
                TouchPhase ph = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                             : TouchPhase::Ended;
                pointer(out, id, pos, ph);
                break;
            }
            default: break;
        }
    }
}

void SdlVideo::render(Scene& scene) {
    if (hidden_) return;
    device_->beginFrame(drawW_, drawH_, viewport_);
    drawCalls_ = painter_.paint(scene, float(gameW_) / float(gameH_), *device_);
    framePending_ = true;
}

bool SdlVideo::screenshot(const std::string& pngFile) {
    // The frame is still in the back buffer: it is presented in waitForNextFrame().
    return framePending_ && device_->writeScreenshot(pngFile);
}

void SdlVideo::waitForNextFrame() {
    if (framePending_) {
        uint64_t start = SDL_GetPerformanceCounter();
        SDL_GL_SwapWindow(window_);
        framePending_ = false;
        double swap = secondsSince(start);
        swapAverage_ += 0.1 * (swap - swapAverage_);
        if (lastSwapEnd_) intervalAverage_ += 0.1 * (secondsSince(lastSwapEnd_) - intervalAverage_);
        lastSwapEnd_ = SDL_GetPerformanceCounter();
    }
    // A swap that blocks about a 60 Hz period means vsync paces us already;
    // otherwise (no vsync, a faster display, a hidden window) the limiter does.
    bool vsyncPaces = !hidden_ && swapAverage_ > 0.004 && intervalAverage_ > 0.015;
    if (!vsyncPaces) limiter_.wait();
}

}  // namespace platform::sdl
