/*
 * Works out button rectangles in screen pixels and turns touches on them into clicks, holds,
 * sounds and a larger sprite. The constructors compute the rectangle once, through flatRect() or
 * perspective(), so a sprite that moves or a screen that changes size needs a new button. Both
 * updateInt() and updateHold() keep their state in currentlyPushed, which limits the down sound to
 * one play per press.
 */
#include "sprites/buttonBounds.hpp"

#include <cstdio>

#include "platform/App.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Transform.hpp"
#include "sound/AudioData.hpp"
#include "sprites/buttonSounds.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

bool ended(const platform::Touch& t) { return t.phase == platform::TouchPhase::Ended; }

float screenW() { return float(platform::Screen::width()); }
float screenH() { return float(platform::Screen::height()); }

}  // namespace

// One world unit is half the screen height in pixels. On an 800 x 400 screen a box centred at (0,
// 0) with extents 0.1 is centred at (400, 200) and reaches 20 px to each side.
void flatRect(const platform::Bounds& b, float& minX, float& minY, float& maxX, float& maxY) {
    const float w = screenW(), h = screenH(), half = h / 2;
    const platform::Vec3 e = b.extents();
    const float px = (w / h + b.center.x) * half;
    const float py = (b.center.y + 1) * half;
    minX = px - e.x * half;
    maxX = px + e.x * half;
    minY = py - e.y * half;
    maxY = py + e.y * half;
}

buttonBounds::buttonBounds(const platform::Bounds& spriteBounds, platform::Vec3 inCenter) {
    flatRect({spriteBounds.center + inCenter, spriteBounds.size}, minX, minY, maxX, maxY);
    onButtonDownSound = defaultButtonSound(kButtonDownSound);
    onButtonUpSound = defaultButtonSound(kButtonUpSound);
}

buttonBounds::buttonBounds(platform::SpriteRenderer& inSprite, platform::Vec3 inCenter, float cameraHeightFactor,
                           float expandFactor) {
    platform::Transform& t = inSprite.gameObject().transform();
    const platform::Vec3 e = inSprite.worldBounds().extents();
    const platform::Vec3 s = t.lossyScale();
    const float p = t.parent() ? t.parent()->lossyScale().x : 1;
    *this = perspective({e.x, e.y}, {s.x, s.y}, p, inCenter, cameraHeightFactor, expandFactor, screenW(), screenH());
    // Must follow the assignment, which replaces the whole object and leaves this pointer null.
    spriteTransform = &t;
}

buttonBounds::buttonBounds(movie& inSprite, platform::Vec3 inCenter, float cameraHeightFactor, float expandFactor) {
    platform::Transform& t = inSprite.transform();
    const platform::Vec3 e = inSprite.GetLocalBounds().extents();
    const platform::Vec3 s = t.lossyScale();
    const float p = t.parent() ? t.parent()->lossyScale().x : 1;
    *this = perspective({e.x, e.y}, {s.x, s.y}, p, inCenter, cameraHeightFactor, expandFactor, screenW(), screenH());
    spriteTransform = &t;
}

// Scales centre and extents by d, then lets range() place them between the view's edges, -d * a to
// d * a across and -d to d upwards. Parts beyond the screen are cut off at its border. The depth
// must be positive, or range() has no span to divide by. With w 800, h 400, d 5, scales and
// expandFactor 1, centre x 1 and extent 0.5, cx is 5 and hx 2.5, so x runs from 0.625 * 800 = 500
// to 700.
buttonBounds buttonBounds::perspective(platform::Vec2 extents, platform::Vec2 worldScale, float parentScaleX,
                                       platform::Vec3 inCenter, float cameraHeightFactor, float expandFactor, float w,
                                       float h) {
    buttonBounds b;
    const platform::Vec3 o = inCenter / parentScaleX;
    const float d = o.z * cameraHeightFactor;  // half the visible height at that depth
    const float cx = o.x * d / worldScale.x, cy = o.y * d / worldScale.y;
    const float hx = extents.x * d * expandFactor / worldScale.x;
    const float hy = extents.y * d * expandFactor / worldScale.y;
    const float a = w / h;
    b.minX = range(cx - hx, -d * a, d * a) * w;
    b.maxX = range(cx + hx, -d * a, d * a) * w;
    b.minY = range(cy - hy, -d, d) * h;
    b.maxY = range(cy + hy, -d, d) * h;
    b.onButtonDownSound = defaultButtonSound(kButtonDownSound);
    b.onButtonUpSound = defaultButtonSound(kButtonUpSound);
    return b;
}

float buttonBounds::range(float x, float minValue, float maxValue) {
    if (x < minValue) return 0;
    if (x > maxValue) return 1;
    return (x - minValue) / (maxValue - minValue);
}

// Overwrites the local scale, so a button's sprite has to be one that rests at scale 1.
void buttonBounds::setScale(float s) const {
    if (spriteTransform) spriteTransform->setLocalScale({s, s, s});
}

int buttonBounds::updateInt(const platform::Touch& touch) {
    const bool inside = contains(touch.position);
    // Sliding off ends the push, and sliding back on plays the down sound again. The flag guards
    // only that sound: a touch that ends inside is a click wherever it began.
    if (!ended(touch) && inside) {
        setScale(1.2f);
        if (onButtonDownSound && !currentlyPushed) onButtonDownSound->play();
        currentlyPushed = true;
        return 2;
    }
    setScale(1);
    currentlyPushed = false;
    if (ended(touch) && inside) {
        if (onButtonUpSound) onButtonUpSound->play();
        return 1;
    }
    return 0;
}

bool buttonBounds::update(const platform::Touch& touch) { return updateInt(touch) == 1; }

bool buttonBounds::updateHold(const platform::Touch& touch) {
    if (!contains(touch.position)) {
        setScale(1);
        currentlyPushed = false;
        return false;
    }
    // Neither plays the up sound nor shrinks the sprite, so buttonIsBig() stays true until
    // resetHold() or a touch outside.
    if (ended(touch)) {
        platform::Log::debug("button Release! Return TRUE");
        currentlyPushed = false;
        return true;
    }
    setScale(1.2f);
    if (onButtonDownSound && !currentlyPushed) onButtonDownSound->play();
    currentlyPushed = true;
    return false;
}

void buttonBounds::resetHold() {
    currentlyPushed = false;
    setScale(1);
}

// Compares with the resting scale of 1; plain rectangles have no transform and give false.
bool buttonBounds::buttonIsBig() const { return spriteTransform && spriteTransform->localScale().x > 1; }

std::string buttonBounds::ToString() const {
    char line[160];
    // Prints both x limits before the y limits, unlike the field order. A %g takes at most 13
    // characters, so the line needs no more than 72 of the 160.
    std::snprintf(line, sizeof line, "buttonBounds: %g, %g, %g, %g", double(minX), double(maxX), double(minY),
                  double(maxY));
    return line;
}

void buttonBounds::drawBounds() const { platform::Log::debug(ToString()); }

}  // namespace game
