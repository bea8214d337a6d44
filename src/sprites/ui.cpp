#include "sprites/ui.hpp"

#include "course/courseLinks.hpp"
#include "platform/GameObject.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Trace.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"

namespace game {
namespace {

constexpr const char* kHeartClips[6] = {"heartA", "heartB", "heartC", "heartA_empty", "heartB_empty", "heartC_empty"};
constexpr float kStep = 0.016f;

}  // namespace

ui::~ui() {
    if (_instance == this) platform::Trace::removeProvider("hud");
    platform::forgetLiveInstance(_instance, this);
    // The clip ids belong to this scene's library.
    if (!_instance) heartIds.fill(-1);
}

ui* ui::getInstance() { return platform::findLiveInstance(_instance, "ui"); }
ui* ui::findInstance() { return platform::findLiveInstance(_instance, ""); }

void ui::start() {
    _instance = this;
    // The camera of this HUD's own scene, created first: its screen values are
    // read below even when the set-up is run early.
    course::courseCamera* cam = scene().find<course::courseCamera>();
    if (cam)
        cam->ensureView();
    else
        platform::Log::error("ui: no game camera in the scene; the HUD keeps its scene layout");
    // The player may ask for hearts while the scene is still being created:
    // everything laid out here must have been created (and fitted) first.
    for (movie* h : hearts)
        if (h) h->ensureCreated();
    if (pause) pause->ensureCreated();
    for (points* display : {coinPoints, meters})
        if (display) display->ensureCreated();
    movie* first = hearts[0];
    if (first) {
        for (size_t k = 0; k < 6; ++k) heartIds[k] = first->GetClipIdByName(kHeartClips[k]);
    }
    if (cam && first) {
        platform::Transform& t0 = first->transform();
        const platform::Vec3 p0 = t0.localPosition();
        const float k = p0.z * cam->heightFactor * 0.5f * 1.53f;
        for (movie* h : hearts)
            if (h) h->setScale(k);
        // The second and third hearts keep the scene's spacing from the first.
        const float d = hearts[1] ? hearts[1]->transform().localPosition().x - p0.x : 0;
        float x = p0.x * cam->deviceWidnessFactor;
        if (cam->ratioType == course::ratioTypes::iPad) x *= 0.95f;
        t0.setLocalPosition({x, p0.y, p0.z});
        for (size_t i = 1; i < 3; ++i) {
            if (!hearts[i]) continue;
            platform::Transform& t = hearts[i]->transform();
            const platform::Vec3 p = t.localPosition();
            t.setLocalPosition({x + float(i) * d, p.y, p.z});
        }
    }
    if (cam && pause) {
        platform::Transform& t = pause->transform();
        const platform::Vec3 p = t.localPosition();
        pause->setScale(p.z * cam->heightFactor * 0.5f);
        t.setLocalPosition({p.x * cam->deviceWidnessFactor, p.y, p.z});
    }
    if (cam && first && cam->ratioType == course::ratioTypes::iPad) {
        const platform::Vec3 p0 = first->transform().localPosition();
        // Tablet places across the screen; the row stays the scene's, under the frame's
        // top band (higher up, at 0.25, the digits sat in the leaves).
        auto moveTo = [&](points* display, float x) {
            if (!display) return;
            platform::Transform& t = display->transform();
            t.setLocalPosition({x, t.localPosition().y, t.localPosition().z});
        };
        moveTo(meters, 0.3f);
        moveTo(coinPoints, -0.3230047f);
        constexpr float kPadX[3] = {1.83514f, 1.969423f, 2.098f};
        for (size_t i = 0; i < 3; ++i)
            if (hearts[i]) hearts[i]->transform().setLocalPosition({kPadX[i], p0.y, p0.z});
    }
    // The row ends clear of the frame's right band at every shape: when the last heart
    // would reach into the leaves, the three move left together.
    if (cam && hearts[0] && hearts[1] && hearts[2]) {
        if (const foreground* frame = foreground::instanceIfAny()) {
            const platform::Vec3 p = hearts[2]->transform().localPosition();
            const float halfHeight = p.z * cam->heightFactor;
            const float edge = halfHeight * cam->ratio * (2 * foreground::kRightBandColumn / frame->pictureWidth - 1);
            const float over = p.x + hearts[2]->GetBounds().max().x - (edge - 0.03f * halfHeight);
            if (over > 0)
                for (movie* h : hearts) {
                    platform::Transform& t = h->transform();
                    const platform::Vec3 q = t.localPosition();
                    t.setLocalPosition({q.x - over, q.y, q.z});
                }
        }
    }
    // The displays start empty (no zeros); show their value from the first frame on.
    for (points* display : {coinPoints, meters})
        if (display && display->currentDigitCount == 0) display->setPoints(display->targetPoints, true);
    if (cam)
        button_pause = buttonBounds(platform::Bounds{{0.125f - cam->ratio, 0.875f, 0}, {0.25f, 0.25f, 0}}, {0, 0, 0});
    // What the player sees, for --trace: the run's coins (counted to and shown),
    // the distance shown and the hearts.
    platform::Trace::setProvider("hud", [this] {
        nlohmann::json j = {{"hearts", oldHealth}};
        if (coinPoints) {
            j["coins"] = coinPoints->targetPoints;
            j["coinsShown"] = coinPoints->currentPoints;
        }
        if (meters) j["distance"] = meters->currentPoints;
        const platform::Renderer* r = hearts[0] ? hearts[0]->gameObject().renderer() : nullptr;
        j["heartsVisible"] = r && r->visible();
        return j;
    });
    heartsScaleTs.fill(-1);
    scaleCurve = platform::AnimationCurve{{0, 1}, {0.1f, 1.8f}, {0.2f, 0.85f}, {0.24f, 1.08f}, {0.27f, 1}};
    scaleCurve.smoothTangents(0, 0);
    scaleCurveEnd = 0.27f;
}

void ui::updateHearts(int32_t health) {
    // Called by the player before the first frame step too: lay out and look up the clips first.
    ensureStarted();
    if (heartIds[0] >= 0 && health >= 0 && health <= 3) {
        for (int32_t i = 0; i < 3; ++i) {
            movie* h = hearts[size_t(i)];
            if (!h) continue;
            const bool full = i < health;
            h->Play(heartIds[size_t(full ? i : i + 3)]);
        }
        // Only the heart just regained pops: the second when reaching two, the third when reaching three.
        if (health >= 2 && oldHealth < health) heartsScaleTs[size_t(health - 1)] = 0;
    }
    oldHealth = health;
}

void ui::setHeartsVisible(bool on) {
    for (movie* h : hearts)
        if (h)
            if (platform::Renderer* r = h->gameObject().renderer()) r->setVisible(on);
}

void ui::update() {
    for (size_t i = 0; i < 3; ++i) {
        float& t = heartsScaleTs[i];
        if (t < 0) continue;
        const float f = scaleCurve.evaluate(t);
        if (hearts[i]) hearts[i]->transform().setLocalScale({f, f, f});
        t += kStep;
        if (t > scaleCurveEnd) {
            // The last step lands short of the curve's end: settle at its final
            // size so the popped heart matches the others.
            t = -1;
            const float end = scaleCurve.evaluate(scaleCurveEnd);
            if (hearts[i]) hearts[i]->transform().setLocalScale({end, end, end});
        }
    }
}

namespace {
// The hearts' clip ids outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(ui::heartIds);
}  // namespace

}  // namespace game
