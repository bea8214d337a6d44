#pragma once
// A touch rectangle in screen pixels (origin bottom-left, y up) for the
// screens that stand in front of the perspective game camera (pause, game
// over, help), and the plain-rectangle form of the input controller's areas.
//
// The perspective form maps a sprite hanging in front of the camera onto the
// screen; the owners place their sprites so that the mapping matches what the
// camera draws. A button is a value: its owner feeds it each touch of the frame
// in its own frame step.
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

struct buttonBounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool currentlyPushed = false;
    AudioData* onButtonDownSound = nullptr;          ///< played when the button becomes pushed; may be absent
    AudioData* onButtonUpSound = nullptr;            ///< played on a click
    platform::Transform* spriteTransform = nullptr;  ///< shows the pushed look; absent for plain rectangles

    buttonBounds() = default;
    /// Perspective mapping of a sprite renderer (its world bounds). inCenter is
    /// the sprite's world position minus the camera's.
    buttonBounds(platform::SpriteRenderer& inSprite, platform::Vec3 inCenter, float cameraHeightFactor,
                 float expandFactor);
    /// Perspective mapping of a clip player (its current frame's centred size).
    buttonBounds(movie& inSprite, platform::Vec3 inCenter, float cameraHeightFactor, float expandFactor);
    /// Flat mapping: a rectangle of the menu cameras' world space (x from -W/H
    /// to W/H, y from -1 to 1) moved by inCenter, in pixels of a W x H screen.
    buttonBounds(const platform::Bounds& spriteBounds, platform::Vec3 inCenter);

    /// Strictly inside: a touch on an edge is outside.
    bool contains(platform::Vec2 pos) const { return minX < pos.x && pos.x < maxX && minY < pos.y && pos.y < maxY; }

    /// 0 nothing, 1 clicked (ended inside), 2 held inside.
    int updateInt(const platform::Touch& touch);
    /// True where updateInt gives 1; no release sound when none is set.
    bool update(const platform::Touch& touch);
    /// True when the touch is released inside; the pushed look stays for the owner to reset.
    bool updateHold(const platform::Touch& touch);
    void resetHold();
    /// The pushed look is on (the sprite is drawn larger).
    bool buttonIsBig() const;

    /// 0 below minValue, 1 above maxValue, linear between.
    static float range(float x, float minValue, float maxValue);

    /// The perspective mapping itself, for a W x H screen. (ex, ey) the sprite's
    /// bounds extents, (sx, sy) its world scale, p its parent's world scale x.
    static buttonBounds perspective(platform::Vec2 extents, platform::Vec2 worldScale, float parentScaleX,
                                    platform::Vec3 inCenter, float cameraHeightFactor, float expandFactor, float w,
                                    float h);

    std::string ToString() const;
    /// Development aid: logs the rectangle (nothing in play depends on it).
    void drawBounds() const;

private:
    void setScale(float s) const;
};

/// Flat-mapping rectangle of a world-space box for the current screen, shared
/// by the menu buttons.
void flatRect(const platform::Bounds& b, float& minX, float& minY, float& maxX, float& maxY);

}  // namespace game
