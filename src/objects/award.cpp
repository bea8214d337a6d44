#include "objects/award.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

// Rises 0.35 in a quarter second and comes back down by half a second.
constexpr float kRiseTime = 0.25f;
constexpr float kRiseHeight = 0.35f;
constexpr float kArcEnd = 0.5f;
constexpr float kArcTangent = 3.5f;
// Built-in fade: opaque within 0.02 s, held to the top of the arc, gone at its end.
constexpr float kFadeInTime = 0.02f;

}  // namespace

void award::awake() {
    bObject::awake();
    if (!sceneController) sceneController = scene().find<course::sceneController>();
    sprite = gameObject().getComponent<movie>();
    // The clip player sets up its mesh first: the alpha and clip ids need it.
    if (sprite) sprite->ensureCreated();
    if (sprite)
        for (int t = 0; t < awardTypeCount; ++t)
            clips[size_t(t)] = sprite->GetClipIdByName("award_" + std::string(awardTypeNames[size_t(t)]));

    yCurve =
        platform::AnimationCurve{{0, 0, 0, kArcTangent}, {kRiseTime, kRiseHeight, 0, 0}, {kArcEnd, 0, -kArcTangent, 0}};
    if (transparencyCurve.empty()) {
        transparencyCurve = platform::AnimationCurve{{0, 0}, {kFadeInTime, 1}, {kRiseTime, 1}, {kArcEnd, 0}};
        lastTransparencyTime = transparencyCurve.lastTime();
    }
}

void award::enable(const course::abstractPart& inPart, platform::Vec2 inOffset) {
    pos = inPart.pos + inOffset;
    startPos = pos;
    transform().setPosition2D(pos.x, pos.y);
    leftX = rightX = pos.x;
    topY = botY = pos.y;
    time = 0;
    int type = 0;
    if (const auto* part = dynamic_cast<const course::awardPart*>(&inPart)) type = part->type;
    if (type < 0 || type >= awardTypeCount) type = 0;
    if (sprite) {
        sprite->Play(clips[size_t(type)], playMode::repeat);
        // After Play, which turns the tint back to opaque white.
        sprite->setAlpha(transparencyCurve.evaluate(0));
        sprite->setEnabled(true);
    }
    if (auto* r = gameObject().renderer()) r->setVisible(true);
    setEnabled(true);
}

void award::show() {
    bObject::show();
    if (sprite) sprite->setEnabled(true);
}

void award::disable() {
    bObject::disable();
    if (sprite) sprite->setEnabled(false);
}

void award::update() {
    time += timeStep;
    if (time > lastTransparencyTime) {
        if (sceneController) sceneController->collection(course::awards).removeObject(this);
        return;
    }
    if (const auto* cam = dynamic_cast<const game::cameraFollow*>(cameraFollow))
        pos.x += (cam->pos.x - cam->lastPos.x) * cameraDrift;
    pos.y = startPos.y + yCurve.evaluate(time);
    transform().setPosition2D(pos.x, pos.y);
    leftX = rightX = pos.x;
    topY = botY = pos.y;
    if (sprite) sprite->setAlpha(transparencyCurve.evaluate(time));
}

void award::traceState(nlohmann::json& out) const { out["time"] = time; }

namespace {
// The clip ids outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(award::clips);
}  // namespace

}  // namespace game
