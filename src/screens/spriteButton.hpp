#pragma once
// Buttons of the flat menu screens (title, store, scores, dialog, credits): a
// rectangle in screen pixels from the flat mapping of the menu cameras, a
// pushed look (larger, popped towards the viewer), the push and release sounds
// and a click when a touch ends inside, wherever it began.
//
// spriteButton drives a clip player; spriteButtonNew a plain sprite renderer
// and pushes relative to the sprite's own scale. One button may count a long
// hold towards the hidden debug-mail prompt.
#include <string>

#include "platform/Input.hpp"
#include "platform/Math.hpp"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

class AudioData;  // the sound controller's sound entries

namespace game {

class movie;

/// What the two flat button kinds share; the kinds differ in the sprite they
/// drive and in their normal scale.
struct flatButton {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    AudioData* onButtonDownSound = nullptr;
    AudioData* onButtonUpSound = nullptr;
    bool currentlyPushed = false;
    float defaultZ = 0;            ///< the sprite's local z at construction; restored on release
    bool isEmailButton = false;    ///< holding it counts towards the debug-mail prompt
    float emailButtonTime = 0;     ///< seconds held without a break (a fixed step per call)
    bool popForwardOnPush = true;  ///< while pushed the sprite's local z is -0.5, else 0

    /// Seconds of holding after which the next update opens the debug-mail prompt.
    static constexpr float kEmailHoldSeconds = 5;
    static constexpr float kEmailHoldStep = 0.016666f;

    bool contains(platform::Vec2 pos) const { return minX < pos.x && pos.x < maxX && minY < pos.y && pos.y < maxY; }
    /// The same with the rectangle shifted by buttonOffset (flat-camera world units).
    bool contains(platform::Vec2 pos, platform::Vec2 buttonOffset) const;

    /// The click protocol: true on the touch that ends inside.
    bool update(const platform::Touch& touch);
    /// True when the touch is released inside; the pushed look stays for the owner to reset.
    bool updateHold(const platform::Touch& touch);
    /// True when the touch has just begun inside (push sound on the first such touch).
    bool updatePushDown(const platform::Touch& touch);
    /// A touch still down outside: the normal look again.
    void updateJustLeaving(const platform::Touch& touch);
    /// Buttons on a scrolling strip: a click inside the shifted rectangle, no look, no sound.
    bool updateBallButton(const platform::Touch& touch, platform::Vec2 buttonOffset, int timeWithoutMoving);
    void resetHold();
    void resetScale();
    /// The pushed scale only (no z, no sound, the flag unchanged).
    void setToPushed();

protected:
    platform::Transform* target_ = nullptr;
    platform::Vec3 normalScale_{1, 1, 1};

    void bind(platform::Transform& t, const platform::Bounds& worldRect);
    void setLook(bool pushed);
    void setZ(float z);
};

struct spriteButton : flatButton {
    movie* sprite = nullptr;

    spriteButton() = default;
    explicit spriteButton(movie& inSprite);
    /// Moves the bottom edge down to the bottom of another clip player's rectangle.
    void extend(movie& inSprite);
    std::string ToString() const;

    /// The flat rectangle of a clip player as the constructor builds it.
    static platform::Bounds worldRect(movie& m);
};

struct spriteButtonNew : flatButton {
    platform::Transform* sprite = nullptr;
    platform::Vec3 defaultScale{1, 1, 1};

    spriteButtonNew() = default;
    explicit spriteButtonNew(platform::SpriteRenderer& inSprite);
    std::string ToString() const;
};

/// Opens the debug-mail prompt (yes sends the collected log). Returns false
/// when the scene has no dialog box to ask with.
bool openDebugMailPrompt();

}  // namespace game
