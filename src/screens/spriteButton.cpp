/*
 * Turns touches into button presses for flat rectangles in screen pixels. bind stores the sprite's
 * transform, its rectangle and its resting z once; the update methods then test each touch against
 * that copy and change scale and z through setLook and setZ. currentlyPushed carries the press
 * from one call to the next, so the push sound is not repeated while a press lasts. The caller
 * hands over one touch per call and acts on a true result. A default-constructed button has no
 * target and an empty rectangle, so no touch lands in it.
 */
#include "screens/spriteButton.hpp"

#include <cstdio>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Transform.hpp"
#include "scores/emailLog.hpp"
#include "screens/dialog.hpp"
#include "screens/scoreMenu.hpp"
#include "sound/AudioData.hpp"
#include "sprites/buttonBounds.hpp"
#include "sprites/buttonSounds.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

bool ended(const platform::Touch& t) { return t.phase == platform::TouchPhase::Ended; }
constexpr float kPushedFactor = 1.2f;
constexpr float kPoppedZ = -0.5f;

}  // namespace

bool openDebugMailPrompt() {
    // Asks before the mail program opens with the collected log. The score
    // menu, which owns the debug-mail button, is the box's parent: its frame
    // step waits while the box is up.
    dialog* box = dialog::findInstance();
    if (!box) {
        platform::Log::debug("debug mail prompt requested; no dialog box in this scene");
        return false;
    }
    // The handler needs no object, so its context is null; param is the 0 passed to setupAndShow
    // below.
    const dialog::Del send{[](void*, int param) { emailLog::SendEmail(param); }, nullptr};
    box->setupAndShow(scoreMenu::findInstance(), "Send debugging email?", send, {}, 0, dialogType::yesNo, false, false,
                      false);
    return true;
}

void flatButton::bind(platform::Transform& t, const platform::Bounds& worldRect) {
    target_ = &t;
    flatRect(worldRect, minX, minY, maxX, maxY);
    defaultZ = t.localPosition().z;
    onButtonDownSound = defaultButtonSound(kButtonDownSound);
    onButtonUpSound = defaultButtonSound(kButtonUpSound);
}

bool flatButton::contains(platform::Vec2 pos, platform::Vec2 buttonOffset) const {
    // Half the screen height is one world unit in pixels: on a screen 768 high an offset of 0.5
    // shifts the rectangle by 192 pixels. Edges count as outside.
    const float half = float(platform::Screen::height()) / 2;
    const float dx = buttonOffset.x * half, dy = buttonOffset.y * half;
    return minX + dx < pos.x && pos.x < maxX + dx && minY + dy < pos.y && pos.y < maxY + dy;
}

void flatButton::setLook(bool pushed) {
    if (!target_) return;
    target_->setLocalScale(pushed ? normalScale_ * kPushedFactor : normalScale_);
}

void flatButton::setZ(float z) {
    if (!target_) return;
    platform::Vec3 p = target_->localPosition();
    target_->setLocalPosition({p.x, p.y, z});
}

bool flatButton::update(const platform::Touch& touch) {
    // Tested before the touch itself. With 0.016666 added per call inside, the total passes 5 at
    // about the 301st, and the call after that opens the prompt.
    if (emailButtonTime > kEmailHoldSeconds) {
        // Opening the prompt takes this touch: no click underneath it.
        emailButtonTime = 0;
        openDebugMailPrompt();
        setLook(false);
        setZ(defaultZ);
        currentlyPushed = false;
        return false;
    }
    const bool inside = contains(touch.position);
    if (!ended(touch) && inside) {
        if (isEmailButton) {
            emailButtonTime += kEmailHoldStep;
            char line[64];
            std::snprintf(line, sizeof line, "emailButtonTime: %g", double(emailButtonTime));
            platform::Log::debug(line);
        }
        setLook(true);
        setZ(popForwardOnPush ? kPoppedZ : 0);
        // Reads the flag before the next line sets it, so holding does not repeat the sound.
        if (!currentlyPushed && onButtonDownSound) onButtonDownSound->play();
        currentlyPushed = true;
        return false;
    }
    // A touch that is outside or has ended breaks the hold, so the count starts again from zero.
    emailButtonTime = 0;
    setLook(false);
    setZ(defaultZ);
    currentlyPushed = false;
    if (ended(touch) && inside) {
        if (onButtonUpSound) onButtonUpSound->play();
        return true;
    }
    return false;
}

bool flatButton::updateHold(const platform::Touch& touch) {
    if (!contains(touch.position)) {
        setLook(false);
        setZ(defaultZ);
        currentlyPushed = false;
        return false;
    }
    if (ended(touch)) {
        platform::Log::debug("button Release! Return TRUE");
        // Only the flag is cleared; scale and z stay pushed until the owner calls resetHold.
        currentlyPushed = false;
        return true;
    }
    setLook(true);
    setZ(kPoppedZ);
    if (!currentlyPushed && onButtonDownSound) onButtonDownSound->play();
    currentlyPushed = true;
    return false;
}

bool flatButton::updatePushDown(const platform::Touch& touch) {
    if (touch.phase != platform::TouchPhase::Began || !contains(touch.position)) return false;
    // This method does not clear the flag: until another one does, further touches return true
    // without a sound.
    if (!currentlyPushed && onButtonDownSound) onButtonDownSound->play();
    currentlyPushed = true;
    return true;
}

void flatButton::updateJustLeaving(const platform::Touch& touch) {
    if (!ended(touch) && !contains(touch.position)) setLook(false);
}

// Where the touch began is not checked; the caller has to tell a tap from a scroll before asking.
bool flatButton::updateBallButton(const platform::Touch& touch, platform::Vec2 buttonOffset, int) {
    const bool inside = contains(touch.position, buttonOffset);
    if (!inside) return false;
    if (!ended(touch)) {
        currentlyPushed = true;
        return false;
    }
    currentlyPushed = false;
    return true;
}

void flatButton::resetHold() {
    currentlyPushed = false;
    setLook(false);
    setZ(defaultZ);
}

void flatButton::resetScale() {
    setLook(false);
    currentlyPushed = false;
}

void flatButton::setToPushed() { setLook(true); }

// Only the position is added; the transform's scale is not applied to the size here.
platform::Bounds spriteButton::worldRect(movie& m) {
    const platform::Bounds b = m.GetBounds();
    return {b.center + m.transform().position(), b.size};
}

spriteButton::spriteButton(movie& inSprite) : sprite(&inSprite) { bind(inSprite.transform(), worldRect(inSprite)); }

void spriteButton::extend(movie& inSprite) {
    float lo, dummy1, dummy2, dummy3;
    flatRect(worldRect(inSprite), dummy1, lo, dummy2, dummy3);
    // The edge is replaced, not compared, so pass a sprite that reaches further down.
    minY = lo;
}

std::string spriteButton::ToString() const {
    char line[160];
    std::snprintf(line, sizeof line, "spriteButtonBounds: %g, %g, %g, %g", double(minX), double(maxX), double(minY),
                  double(maxY));
    return line;
}

spriteButtonNew::spriteButtonNew(platform::SpriteRenderer& inSprite) : sprite(&inSprite.gameObject().transform()) {
    bind(*sprite, inSprite.worldBounds());
    defaultScale = sprite->localScale();
    // bind leaves the normal scale at 1, so the sprite's own is set after it: a sprite at 2 grows
    // to 2.4 when pushed.
    normalScale_ = defaultScale;
}

std::string spriteButtonNew::ToString() const {
    char line[200];
    std::snprintf(line, sizeof line, "spriteButtonBounds: minX: %g, maxX: %g, minY: %g, maxY: %g", double(minX),
                  double(maxX), double(minY), double(maxY));
    return line;
}

}  // namespace game
