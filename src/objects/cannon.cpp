#include "objects/cannon.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/coinCol.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"
#include "player/playerCannon.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"

namespace game {

namespace {
constexpr platform::Vec2 kMouthOffset{-0.2f, -0.2f};
constexpr float kStartGravity = -10;

// The shot never reaches a height above its apex; asked for one (or for the
// apex itself, where rounding can leave the radicand a hair below 0) the
// answer is the time of the apex, so no NaN reaches the course. A fixed line,
// so the shot's frame allocates nothing.
float rootOrApex(float radicand) {
    if (radicand >= 0) return std::sqrt(radicand);
    platform::Log::debug("cannon: a height above the shot's apex was asked for; answered with the apex");
    return 0;
}
}  // namespace

cannon::Vec2 cannon::getShootPos(float time) const {
    return {pos.x + shootVel * shootAngleCos * time,
            pos.y + shootVel * shootAngleSin * time + 0.5f * gravity * time * time};
}

float cannon::whenHits(float y) const {
    const float up = shootVel * shootAngleSin * gravityDenom;  // v sin(a) / g
    return -up + rootOrApex(-2 * (pos.y - y) * gravityDenom + up * up);
}

cannon::Vec2 cannon::getShootPosRev(float time, Vec2 startPos) {
    return {startPos.x + shootVelRev * std::cos(shootAngleRev) * time,
            startPos.y + shootVelRev * std::sin(shootAngleRev) * time + 0.5f * gravity * time * time};
}

cannon::Vec2 cannon::hitPositionRev(Vec2 startPos, float hitY) {
    const float up = shootVelRev * std::sin(shootAngleRev) * gravityDenom;
    const float t = -up + rootOrApex(-2 * (startPos.y - hitY) * gravityDenom + up * up);
    return getShootPosRev(t, startPos);
}

void cannon::awake() {
    bObject::awake();
    linkPlayer(player);
    gravity = kStartGravity;
    gravityDenom = 1 / gravity;
    if (!sceneController) sceneController = scene().find<course::sceneController>();
    sprite = gameObject().getComponent<movie>();
    if (sprite) {
        sprite->delegateOnFrame = DelInt::bind<&cannon::shootDelegate>(this);
        clip_cannon = sprite->GetClipIdByName(cannonClipName);
        if (clip_cannon >= 0) {
            sprite->Play(clip_cannon, playMode::still);
            const platform::Bounds b = sprite->GetBoundsOrig();
            if (b.size.x > 0 && b.size.y > 0) halfSize = {b.size.x * 0.5f, b.size.y * 0.5f};
        }
    }
    radius = halfSize.x;
    course::partSizes::cannonHalfWidth = halfSize.x;
    shootVel = std::sqrt(12.0f * 12.0f + 12.0f * 12.0f);
    shootAngle = 0.7853982f;
    shootAngleCos = 0.70710677f;
    shootAngleSin = std::sin(shootAngle);
}

void cannon::enable(const course::abstractPart&, Vec2 inGlobalPos) {
    if (sprite) sprite->Play(clip_cannon, playMode::still);
    pos = {inGlobalPos.x, inGlobalPos.y + halfSize.y};
    transform().setPosition2D(pos.x, pos.y);
    isVisible = true;
    fired = false;
    touchPos = pos + kMouthOffset;
    // The coin trail shows the way the shot goes; a copter flight has no use for it.
    if (sceneController && (!player || player->status != playerStatus::copter)) {
        course::objectCollection& coins = sceneController->collection(course::coinCols);
        if (coins.addObject())
            if (auto* trail = dynamic_cast<coinCol*>(coins.lastAddedObject)) trail->enable(*this);
    }
    topY = pos.y + halfSize.y;
    botY = pos.y - halfSize.y;
    leftX = pos.x - halfSize.x;
    rightX = pos.x + halfSize.x;
}

void cannon::show() {
    bObject::show();
    if (sprite) sprite->setEnabled(true);
    // Hidden and shown again by the view after it took the ball in: a second
    // touch would take the ball in again with no shot to come.
    if (fired) setEnabled(false);
}

bool cannon::isOutOfCamera() const {
    if (isVisible) {
        if (!cameraFollow || pos.x >= cameraFollow->leftX) return false;
        isVisible = false;
    }
    const game::player* p = ball();
    return !(p && p->cannonShootMode);
}

void cannon::update() {
    game::player* p = ball();
    if (!p || p->dying.isDying || p->dying.isDead) return;
    const float reach = p->radius + touchRadius;
    const Vec2 d = touchPos - p->motion.pos;
    if (d.x * d.x + d.y * d.y >= reach * reach) return;
    goIntoCannon(*p, *this);
    // Fires only with the ball inside: a ball flying past from another cannon
    // (development builds lay cannons closer than a shot) leaves it alone.
    if (p->cannonRide.currentCannon != this || p->cannonRide.cannonTimer < 0) return;
    if (sprite && sprite->currentPlayMode == playMode::still) sprite->Play(clip_cannon, playMode::once);
    fired = true;
}

void cannon::shootDelegate(movie&, int frameNum, int) {
    if (frameNum == 1) {
        if (auto* s = soundController::getInstance()) s->cannon.play(0);
    } else if (frameNum == 2) {
        game::player* p = ball();
        if (p && p->cannonRide.currentCannon == this) shootFromCannon(*p, false);
    }
}

void cannon::traceState(nlohmann::json& out) const {
    out["fired"] = fired;
    out["active"] = enabled();
}

namespace {
// The clip and the shot constants outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset =
    platform::restoreOnReset(cannon::halfSize, cannon::clip_cannon, cannon::shootVelRev, cannon::shootAngleRev,
                             cannon::gravity, cannon::gravityDenom);
}  // namespace

}  // namespace game
