/*
 * Draws the game into the page's canvas through WebGL and passes the page's input to the event
 * mapper. open() creates the context, sizes the canvas, fixes the game's size, sets up the GL
 * device and only then registers the listeners. The callbacks get the mapper as their user pointer
 * and fill it between frames. In a frame pollEvents() comes first, since it may resize the canvas
 * and clears drawnThisFrame_; render() then sets that flag, which screenshot() requires.
 */
#include "platform/web/WebVideo.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace platform::web {
namespace {

constexpr const char* kCanvas = "#canvas";

TouchPhase touchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return TouchPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return TouchPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return TouchPhase::Ended;
        default:
            return TouchPhase::Canceled;
    }
}

// The event also lists fingers that did nothing, so these are skipped; otherwise lifting one
// finger would end the others too. The time comes from the same clock as in onMouse, because the
// mapper compares the two.
EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    auto& mapper = *static_cast<WebEventMapper*>(user);
    const double now = emscripten_get_now();
    for (int i = 0; i < e->numTouches; ++i) {
        const auto& t = e->touches[i];
        if (!t.isChanged) continue;
        mapper.touch(t.identifier, float(t.targetX), float(t.targetY), touchPhase(eventType), now);
    }
    return EM_TRUE;  // no scrolling, zooming or imitation mouse events
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    auto& mapper = *static_cast<WebEventMapper*>(user);
    const double now = emscripten_get_now();
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            mapper.mouseButton(true, e->button, float(e->targetX), float(e->targetY), now);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            mapper.mouseButton(false, e->button, float(e->targetX), float(e->targetY), now);
            break;
        default:
            mapper.mouseMove(float(e->targetX), float(e->targetY), now);
            break;
    }
    return EM_FALSE;
}

// EM_TRUE stops the browser's default action, so it is returned only for the keys the mapper
// claims; other keys keep their use in the browser.
EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* e, void* user) {
    auto& mapper = *static_cast<WebEventMapper*>(user);
    return mapper.key(e->code, e->key, eventType == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebEventMapper*>(user)->visibility(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onFocus(int eventType, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebEventMapper*>(user)->focus(eventType == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebVideo> WebVideo::open(int width, int height) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // the page never shows through the game
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;  // WebGL 1 is OpenGL ES 2
    attrs.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
    if (ctx <= 0) {
        Log::error("web: this browser gives the page no WebGL context");
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    auto v = std::make_unique<WebVideo>(Key{});
    v->context_ = ctx;
    // A placeholder of 1 × 1 lets followPageSize() fit a viewport before the game's size is known.
    // That call also measures the drawing buffer, from which the game's size is taken when no
    // width and height were given.
    v->gameW_ = v->gameH_ = 1;
    v->followPageSize();
    const Size game =
        width > 0 && height > 0 ? landscapeGameSize(width, height) : landscapeGameSize(v->drawW_, v->drawH_);
    v->gameW_ = game.width;
    v->gameH_ = game.height;
    v->drawW_ = 0;  // lay the viewport out again for the game's size
    v->device_ = std::make_unique<sdl::GlDevice>();
    // Needs the context made current above. On failure v is dropped and its destructor destroys
    // the context.
    if (!v->device_->init()) {
        Log::error("web: the WebGL renderer could not be set up");
        return nullptr;
    }
    v->followPageSize();
    v->registerEvents();
    // The last value is 96 times the device pixel ratio, so a ratio of 2 gives 192.
    Screen::set(v->gameW_, v->gameH_, float(96.0 * v->ratio_));
    Log::debug("web: game screen " + std::to_string(v->gameW_) + "x" + std::to_string(v->gameH_) + ", canvas " +
               std::to_string(v->drawW_) + "x" + std::to_string(v->drawH_) + " pixels");
    return v;
}

WebVideo::~WebVideo() {
    // The listeners hold a pointer to mapper_, so they go before any member does. The call removes
    // all listeners set through Emscripten's HTML5 API, not just the ones registered here.
    emscripten_html5_remove_all_event_listeners();
    device_.reset();  // its GL objects go while the context is current
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Touch listeners can stay on the canvas because a touch keeps reporting to the element it began
// on, wherever the finger goes. Keys are taken from the window, so the canvas needs no focus of
// its own.
void WebVideo::registerEvents() {
    void* m = &mapper_;
    emscripten_set_touchstart_callback(kCanvas, m, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, m, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, m, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, m, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, m, EM_TRUE, onMouse);
    // Moves and the release are followed outside the canvas too, so a press
    // dragged off the picture still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(m, EM_TRUE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, onFocus);
}

void WebVideo::followPageSize() {
    // The canvas is laid out by the page (it fills it); its drawing buffer is
    // that size in device pixels. Checked every frame: resizing, rotating a
    // phone and zooming all change it.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Setting a canvas's size clears its drawing buffer, even when the size is the same, so an
    // unchanged page stops here. A drawW_ of 0 forces the full pass.
    if (cssW == cssW_ && cssH == cssH_ && ratio == ratio_ && drawW_ > 0) return;
    cssW_ = cssW;
    cssH_ = cssH;
    ratio_ = ratio > 0 ? ratio : 1;
    // A canvas 411.5 CSS pixels wide at ratio 2.625 comes to 1080.19 and rounds to 1080. The floor
    // of 1 keeps a collapsed canvas from giving a zero size.
    drawW_ = std::max(1, int(std::lround(cssW * ratio_)));
    drawH_ = std::max(1, int(std::lround(cssH * ratio_)));
    emscripten_set_canvas_element_size(kCanvas, drawW_, drawH_);
    viewport_ = fitViewport(drawW_, drawH_, gameW_, gameH_);
    // The mapper gets the viewport the renderer draws with, so a tap lands on what is shown there.
    // Resizing leaves gameW_ and gameH_ alone and changes only the letterboxing.
    WebEventMapper::Geometry g;
    g.gameW = gameW_;
    g.gameH = gameH_;
    g.cssW = float(std::max(cssW, 1.0));
    g.cssH = float(std::max(cssH, 1.0));
    g.drawW = drawW_;
    g.drawH = drawH_;
    g.viewport = viewport_;
    mapper_.setGeometry(g);
}

void WebVideo::pollEvents(FrameEvents& out) {
    followPageSize();
    drawnThisFrame_ = false;
    mapper_.poll(out);
}

void WebVideo::render(Scene& scene) {
    // Leaves drawnThisFrame_ false, and drawCalls_ keeps the count of the last frame that was
    // drawn.
    if (mapper_.hidden()) return;
    device_->beginFrame(drawW_, drawH_, viewport_);
    drawCalls_ = painter_.paint(scene, float(gameW_) / float(gameH_), *device_);
    drawnThisFrame_ = true;
    ++drawn_;
}

bool WebVideo::screenshot(const std::string& pngFile, std::string& error) {
    // The drawing buffer still holds the frame until this animation frame returns.
    if (!drawnThisFrame_) {
        error = "the page drew no frame (hidden)";
        return false;
    }
    return device_->writeScreenshot(pngFile, error);
}

}  // namespace platform::web
