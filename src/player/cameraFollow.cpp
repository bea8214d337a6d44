/*
 * Moves the camera with the ball and works out which rectangle of the course is visible. update()
 * gets pos and posZ from updateToPlayer(), then places the object, computes the edges and last
 * handles the highscore marker, which needs both. halfHeight() ties the size of the view to the
 * distance, so zooming out widens the rectangle. awake() has to set startZ and the factors before
 * its own first update().
 */
#include "player/cameraFollow.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "player/player.hpp"
#include "player/playerClips.hpp"
#include "player/playerTrace.hpp"
#include "scores/gameCenter.hpp"
#include "sprites/movie.hpp"

namespace game {

platform::Vec3 cameraFollow::eyePosition() const { return transform().position(); }

cameraFollow::~cameraFollow() {
    if (_instance == this) stopTraceCamera();
    platform::forgetLiveInstance(_instance, this);
}

cameraFollow* cameraFollow::getInstance() { return platform::findLiveInstance(_instance, "cameraFollow"); }

void cameraFollow::awake() {
    _instance = this;
    traceCamera(*this);
    ratio = float(platform::Screen::width()) / float(platform::Screen::height());
    ratioType = ratioTypeOf(ratio);
    switch (ratioType) {
        case ratioTypes::iPhone4:
            goldX = 0.9f;
            startZ = -1.7320508f;
            break;
        case ratioTypes::iPhone5:
            goldX = 1.05f;
            startZ = -1.7320508f;
            break;
        case ratioTypes::iPad:
            goldX = 0.65f;
            startZ = -2.5980761f;
            break;
    }
    zoomFactor = 1.2f;
    char line[96];
    std::snprintf(line, sizeof line, "camera ratio type %d, ratio %.4f", int(ratioType), double(ratio));
    platform::Log::debug(line);

    deviceWidnessFactor = ratio / 1.775f;
    heightFactor = 0.57735026f;
    heightFactorRev = 1.7320508f;
    minY = 1;
    posZ = startZ;
    targetZ = startZ;
    // At startZ -1.7320508 the half-height is 1, and at -2.5980761 it is 1.5; startY holds that
    // value.
    startY = posZ * -0.57735026f;

    shakeCurve = platform::AnimationCurve{{0, 0}, {0.1f, -1}, {0.3f, 0.8f}, {0.5f, -0.5f}, {0.7f, 0.3f}, {0.9f, 0}};
    shakeCurve.smoothTangents(0, 0);
    shakeCurve.smoothTangents(shakeCurve.length() - 1, 0);

    // The first step runs before anything follows: with no player yet it only
    // places the camera and publishes the view. The HUD, and the screens laid
    // out from the camera, read it in their own creation step after calling
    // ensureView().
    update();
}

void cameraFollow::start() {
    platform::Vec3 p = transform().position();
    pos = {p.x, p.y};
}

void cameraFollow::update() {
    updateToPlayer();
    // Holds the camera until following catches up. With the ball starting at x 0 the hold is at
    // 1.8; with goldX 1.05 and half-height 1 it ends when the ball reaches x 0.75.
    if (playerComesIn) {
        if (pos.x < playerComesInX)
            pos.x = playerComesInX;
        else
            playerComesIn = false;
    }
    placeObject();
    computeBounds();

    if (highscore_was_shown_already || !highscore) return;
    // Half the visible half-height, so the marker keeps its size on screen while the camera zooms.
    // It appears once its left edge is inside rightX; after its right edge has passed leftX it
    // stays off until startLevel().
    float s = 0.5f * (-transform().position().z * heightFactor);
    if (highscore_is_shown_right_now) {
        if (leftX < highscore_x + s * highscore_sizeX) {
            moveHighscoreLine(s);
        } else {
            setMarkerVisible(false);
            highscore_was_shown_already = true;
        }
    } else if (rightX > highscore_x - s * highscore_sizeX) {
        moveHighscoreLine(s);
        setMarkerVisible(true);
    }
}

void cameraFollow::updateToPlayer() {
    lastPos = pos;
    float h = halfHeight();
    if (player && !player->dying.isDying && player->health > 0) {
        // From startZ -1.7320508, a ball at height 2.5 gives a target of about -2.93; at height 3
        // it would be -3.53 and is held at -3.5. posZ closes 30% of the gap per call.
        targetZ = std::max(startZ - std::max(0.0f, player->motion.pos.y - 1.5f) * zoomFactor, -3.5f);
        posZ += (targetZ - posZ) * 0.3f;
        h = halfHeight();
        // While locked, maxY stands still. Afterwards maxYT climbs by 0.096 per call and reaches 1
        // on the eleventh, sliding maxY without a jump from the held height to half a half-height
        // below the ball.
        if (player->bounce.lockCamera) {
            maxYWhenLocked = maxY;
            maxYT = 0;
        } else {
            if (maxYT < 1) maxYT = std::min(1.0f, maxYT + 0.096f);
            maxY = maxYT * (player->motion.pos.y - 0.5f * h) + (1 - maxYT) * maxYWhenLocked;
        }
        // Keeps the centre at least h high, so that without a shake the bottom of the view stays
        // at or above 0.
        minY = std::max(h, maxY);
    }

    float offset = 0;
    // -1 means no shake. At the default deltaTime a call adds 0.08, so a shake ends on the 13th.
    if (shakeT != -1) {
        shakeT += 5 * deltaTime;
        if (shakeT > 1) shakeT = -1;
    }
    if (shakeT != -1) offset = shakeCurve.evaluate(shakeT) * shakeStrength;

    if (!player) return;
    if (!player->dying.isDying) {
        Vec2 old = pos;
        pos = {player->motion.pos.x + goldX * h, minY + offset};
        // Remembers the last step: a dying ball with health left lets the camera drift on by it,
        // 3% slower per call.
        dieVel = pos - old;
    } else if (player->health < 1) {
        pos.y = minY;
    } else {
        dieVel *= 0.97f;
        pos.x += dieVel.x;
        if (pos.y < minY) pos.y = minY;
    }
}

void cameraFollow::startLevel() {
    if (!player) return;
    playerComesIn = true;
    playerComesInX = player->motion.pos.x + 1.8f;
    uint32_t score = gameCenter::getLocalScore(0);
    highscore_x = player->xFromScore(float(score));
    if (score != 0 && highscore) {
        highscore_sizeX = 0.5f * highscore->GetBounds().size.x;
        highscore_was_shown_already = false;
        highscore_is_shown_right_now = false;
    } else {
        highscore_was_shown_already = true;
    }
    setMarkerVisible(false);
    // This pass finds targetZ. posZ then takes it at once instead of easing, and the second pass
    // places the camera from that distance.
    update();
    posZ = targetZ;
    update();
}

void cameraFollow::shake(float strength) {
    shakeStrength = strength;
    shakeT = 0;
}

void cameraFollow::jumpToPos(Vec2 position) {
    pos = position;
    shakeT = -1;
    placeObject();
    computeBounds();
}

// Shows only after the next update(), while jumpToPos() moves the object and the edges at once.
void cameraFollow::resetToPos(Vec2 position) {
    pos = {position.x, position.y};
    shakeT = -1;
}

void cameraFollow::setPerformanceValues() { computeBounds(); }

void cameraFollow::moveHighscoreLine(float s) {
    auto& t = highscore->transform();
    t.setPosition({highscore_x, topY - 0.05f * s, 0});
    t.setLocalScale({s, s, s});
}

void cameraFollow::computeBounds() {
    float h = halfHeight();
    float w = (ratio - boundBorderWidth) * h;
    leftX = pos.x - w;
    rightX = pos.x + w;
    float v = (1 - boundBorderHeight) * h;
    topY = pos.y + v;
    botY = pos.y - v;
}

void cameraFollow::placeObject() { transform().setPosition({pos.x, pos.y, posZ}); }

void cameraFollow::setMarkerVisible(bool on) {
    highscore_is_shown_right_now = on;
    showClip(highscore, on);
    showClip(highscoreLine, on);
}

}  // namespace game
