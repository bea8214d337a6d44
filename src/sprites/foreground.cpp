/*
 * Cuts the frame, its shadow band and the darkening overlay into quads at creation; after that
 * only visibility and one blend value change. awake runs Initialize, which scales every corner to
 * the camera's measured view. setDarkness(true) arms darkTimer, and update counts it down while
 * darkTimerFade rises to 1. Once the time is up, update runs the fade back to 0 and calls
 * setDarkness(false), which brings back the shadow band and the music. startLevel resets both
 * timers, so no darkness carries over into a new run.
 */
#include "sprites/foreground.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "sound/soundController.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace game {

namespace {

using platform::Vec2;
using platform::Vec3;

// Music while it is dark, and how fast it goes there and back.
constexpr float kDarkMusicVolume = 0.15f, kDarkMusicStep = 0.032f;
constexpr float kLightMusicVolume = 1, kLightMusicStep = 0.128f;

/// Where the picture lies in its texture: the uv window of an atlas image.
struct PictureWindow {
    Vec2 lo{0, 0}, hi{1, 1};
    Vec2 at(Vec2 f) const { return {lo.x + (hi.x - lo.x) * f.x, lo.y + (hi.y - lo.y) * f.y}; }
};

// Falls back to the whole texture when the atlas can't be set or the image is only a placeholder,
// so the quads still get valid uvs. Corners 0 and 3 are bottom-left and top-right, which is enough
// to span the window.
PictureWindow windowOf(const char* atlas, const char* image) {
    PictureWindow w;
    if (!packerSpriteDef::setFileName(atlas, 100)) return w;
    packerSpriteDef def(image);
    if (def.isPlaceholder) return w;
    w.lo = def.uvs[0];
    w.hi = def.uvs[3];
    return w;
}

/// Builds quads from picture rectangles (columns, rows from the top-left).
class QuadBuilder {
public:
    QuadBuilder(float a, float r, float w, float h, PictureWindow win) : a_(a), r_(r), w_(w), h_(h), win_(win) {}

    // Maps columns 0..w to x from -a·r to a·r and rows 0..h to y from a down to -a; with w = 2048,
    // column 1024 lands on x = 0. The same fractions choose the uv, so picture and position can't
    // drift apart.
    void add(float c0, float r0, float c1, float r1) {
        // Corners bottom-left, bottom-right, top-left, top-right; r1 > r0 is lower.
        const float cs[4] = {c0, c1, c0, c1};
        const float rs[4] = {r1, r1, r0, r0};
        for (int i = 0; i < 4; ++i) {
            verts.push_back({a_ * (r_ * 2 * cs[i] / w_ - r_), a_ * (2 * (h_ - rs[i]) / h_ - 1), 0});
            uvs.push_back(win_.at({cs[i] / w_, (h_ - rs[i]) / h_}));
        }
        // Six indices stand for one finished quad of four corners: with one quad stored, 6 / 6 * 4
        // = 4 is the first corner of the next. This quad's own indices must not be in yet.
        const auto b = uint16_t(tris.size() / 6 * 4);
        for (uint16_t t : {b, uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 1)})
            tris.push_back(t);
    }
    void writeTo(platform::Mesh& m) const {
        m.setVertices(verts);
        m.setUVs(uvs);
        m.setTriangles(tris);
        m.markChanged();
    }

    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    std::vector<uint16_t> tris;

private:
    float a_, r_, w_, h_;
    PictureWindow win_;
};

// An object that is missing or has no renderer gets a fresh mesh that nothing draws, so Initialize
// can fill it without checking.
std::shared_ptr<platform::Mesh> meshOf(platform::GameObject* obj) {
    if (obj)
        if (auto* r = obj->getComponent<platform::MeshRenderer>()) return r->mesh;
    return std::make_shared<platform::Mesh>();
}

}  // namespace

foreground::~foreground() { platform::forgetLiveInstance(_instance, this); }

foreground* foreground::getInstance() { return platform::findLiveInstance(_instance, "foreground"); }

foreground* foreground::instanceIfAny() { return platform::findLiveInstance(_instance, ""); }

void foreground::awake() {
    _instance = this;
    // Built once the camera has measured the screen (its creation step runs first).
    Initialize();
}

void foreground::Initialize() {
    cameraFollow = scene().find<course::courseCamera>();
    // Must run before ratio and heightFactor are read below, as every corner depends on them.
    if (cameraFollow) cameraFollow->ensureView();
    ratio = cameraFollow ? cameraFollow->ratio : float(platform::Screen::width()) / float(platform::Screen::height());
    const float hf = cameraFollow ? cameraFollow->heightFactor : platform::Camera::kHeightFactor;
    // Half the view's height at this object's distance from the camera; times the ratio it is half
    // the width.
    const float a = std::abs(transform().localPosition().z) * hf;
    const float r = ratio, w = pictureWidth, h = pictureHeight;

    if (platform::Transform* t = transform().find("shadow")) shadow = &t->gameObject();
    if (platform::Transform* t = transform().find("shadow2")) shadow2 = &t->gameObject();
    if (platform::Transform* t = transform().find("frameCore")) frameCore = &t->gameObject();
    mesh = meshOf(&gameObject());
    shadowMesh = meshOf(shadow);
    shadowMesh2 = meshOf(shadow2);

    const PictureWindow frameWin = windowOf(kFrameAtlas, kFrameImage);
    // The frame in two parts: its opaque outer border, drawn without blending,
    // and the ring between that and the inner edge of the strips, blended.
    const Cover c = kCover;
    QuadBuilder core(a, r, w, h, frameWin);
    core.add(0, 0, w, c.top);               // top
    core.add(0, c.bottom, w, h);            // bottom
    core.add(0, c.top, c.left, c.bottom);   // left
    core.add(c.right, c.top, w, c.bottom);  // right
    QuadBuilder frame(a, r, w, h, frameWin);
    frame.add(c.left, c.top, c.right, 118);           // top
    frame.add(c.left, 1350, c.right, c.bottom);       // bottom
    frame.add(c.left, 118, 130, 1350);                // left
    frame.add(kRightBandColumn, 118, c.right, 1350);  // right
    frame.writeTo(*mesh);
    if (frameCore) {
        frameCoreMesh = meshOf(frameCore);
        core.writeTo(*frameCoreMesh);
    }
    coverEdges();

    QuadBuilder band(a, r, w, h, frameWin);
    band.add(99, 95, 1964, 325);      // top
    band.add(99, 1218, 1964, 1445);   // bottom
    band.add(99, 325, 354, 1218);     // left
    band.add(1706, 325, 1964, 1218);  // right
    band.writeTo(*shadowMesh);
    // shadowVertices holds exactly 16 corners, four for each of the four band quads; a fifth quad
    // would write past its end.
    std::copy(band.verts.begin(), band.verts.end(), shadowVertices.begin());

    QuadBuilder dark(a, r, w, h, windowOf(kDarkAtlas, kDarkImage));
    const float split = 0.8f * w;
    dark.add(99, 95, split, 1445);
    dark.add(split, 95, 1964, 1445);
    dark.writeTo(*shadowMesh2);
    const platform::Color black{0, 0, 0, 1}, white = platform::Color::white();
    // Corners run bottom-left, bottom-right, top-left, top-right, so the first quad goes from
    // black on its left edge to white at the split (column 1638.4), and the second stays white
    // throughout.
    const platform::Color colors[8] = {black, white, black, white, white, white, white, white};
    shadowMesh2->setColors(colors);
    shadowMesh2->markChanged();

    setDarkness(false);
}

void foreground::coverEdges() {
    platform::Camera* cam = gameCamera;
    if (!cam && transform().parent()) cam = transform().parent()->gameObject().getComponent<platform::Camera>();
    auto* core = frameCore ? frameCore->renderer() : nullptr;
    if (!cam || !core) return;
    // The picture is stretched over the whole view, so its columns and rows are
    // fractions of the viewport (rows from the top, the viewport's from the bottom).
    const Cover c = kCover;
    cam->edgeCover.by = core;
    // Rows are flipped here: the bottom edge at row 1397 becomes (1536 - 1397) / 1536, about 0.09
    // from the bottom, and column 78 becomes about 0.04 from the left.
    cam->edgeCover.lo = {c.left / pictureWidth, (pictureHeight - c.bottom) / pictureHeight};
    cam->edgeCover.hi = {c.right / pictureWidth, (pictureHeight - c.top) / pictureHeight};
}

void foreground::show(platform::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* r = obj->renderer()) r->setVisible(on);
}

platform::Material* foreground::shadow2Material() const {
    if (!shadow2) return nullptr;
    auto* r = shadow2->getComponent<platform::MeshRenderer>();
    return r ? r->material.get() : nullptr;
}

void foreground::setBlend(float value) {
    if (auto* m = shadow2Material()) m->setFloat("_Blend", value);
}

// The visuals switch whether or not the game camera is on; only the sound depends on it. Switching
// off leaves both timers alone, so callers reset or run them out first.
void foreground::setDarkness(bool offOn) {
    const bool gameCameraOn = gameCamera && gameCamera->enabled();
    if (gameCameraOn) {
        auto* sound = soundController::getInstance();
        if (!offOn) {
            if (sound) sound->setMusicVolume(kLightMusicVolume, kLightMusicStep);
            show(shadow2, false);
            show(shadow, true);
            return;
        }
        if (sound) {
            sound->setMusicVolume(kDarkMusicVolume, kDarkMusicStep);
            sound->dimming.play();
        }
    } else if (!offOn) {
        show(shadow2, false);
        show(shadow, true);
        return;
    }
    // A second hit while the countdown runs doesn't extend it; a hit during the fade-out starts a
    // new one from blend 0.
    if (darkTimer < 0) {
        darkTimer = kDarkSeconds;
        darkTimerFade = 0;
        show(shadow2, true);
        show(shadow, false);
        setBlend(0);
    }
}

void foreground::startLevel() {
    darkTimer = -1;
    darkTimerFade = -1;
    oldDarkValue = darkValue = 0;
    setDarkness(false);
}

// An S-curve equal to 3t² - 2t³, flat at both ends: 0.25 gives about 0.156, 0.5 gives 0.5, and 0
// and 1 map to themselves.
float foreground::smoothValue(float t) { return t * t * t + (1 - t) * 3 * t * t; }

void foreground::loadShadow2() {
    setBlend(0);
    show(shadow2, true);
}

void foreground::unloadShadow2() { show(shadow2, false); }

void foreground::update() {
    // Time is counted in calls, not in measured seconds: 8 / 0.016 makes about 500 calls, of which
    // the first 63 also fade in.
    if (darkTimer >= 0) {
        darkTimer -= kFadeInStep;
        if (darkTimerFade < 1) {
            darkTimerFade = std::min(1.0f, darkTimerFade + kFadeInStep);
            darkValue = smoothValue(darkTimerFade);
        }
        if (darkTimer < 0) darkTimerFade = 1;
    } else if (darkTimerFade > 0) {
        // Half the fade-in step, so about 125 calls from 1 to 0. The overlay is hidden only when
        // the fade ends; doing it sooner would cut the fade short.
        darkTimerFade -= kFadeOutStep;
        if (darkTimerFade < 0) {
            darkTimerFade = 0;
            setDarkness(false);
        }
        darkValue = smoothValue(darkTimerFade);
    }
    if (darkValue != oldDarkValue) {
        setBlend(darkValue);
        oldDarkValue = darkValue;
    }
}

}  // namespace game
