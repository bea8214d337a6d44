#pragma once
// What the course reads from the components around it. The player, the camera
// follow, cannons, monsters, scenery, the sound controller and the digit
// displays implement these (alongside platform::Component) so the course finds
// them in the scene without depending on their code.
#include <string>

#include "course/gameTypes.hpp"
#include "platform/Math.hpp"

namespace course {

/// A digit display the course writes in development builds (the bucket number).
class courseSign {
public:
    virtual ~courseSign() = default;
    /// Shows `value` at once (current and target value both set, digits refreshed).
    virtual void showNow(int value) = 0;
};

/// The player's fields and operations the course and the scenery read.
class coursePlayer {
public:
    virtual ~coursePlayer() = default;
    playerStatus status = playerStatus::normal;
    int health = 3;                  ///< 3 when full
    float speedEvaluated = 0;        ///< current speed as evaluated by the speed curve
    float speedTargetEvaluated = 0;  ///< evaluated target speed; picks the speed bucket
    float radius = 0.15f;            ///< ball radius
    platform::Vec2 reviveStartPos{0, 0};
    bool cannonShootMode = false;           ///< flying a cannon's shot
    courseSign* speedSign = nullptr;        ///< development display, destroyed in release builds
    courseSign* speedTargetSign = nullptr;  ///< development display, destroyed in release builds
    virtual void pause() {}
    virtual void unPause() {}
};

/// The game camera's view as the course, the scenery and the HUD read it: the
/// visible rectangle of the course plane and the values that place things
/// against the camera. Published by the camera follow.
class courseCamera {
public:
    virtual ~courseCamera() = default;
    /// Runs the camera's creation step if it has not run yet (it measures the screen there).
    virtual void ensureView() {}
    /// The camera's position in the world.
    virtual platform::Vec3 eyePosition() const { return {pos.x, pos.y, posZ}; }

    float leftX = 0, rightX = 0, topY = 0, botY = 0;  ///< visible rectangle of the course plane
    platform::Vec2 pos{0, 0};                         ///< camera x, y on the course
    float posZ = -1.7320508f;                         ///< camera z now (negative: in front of the course)
    float startZ = -1.7320508f;                       ///< camera z at rest
    float heightFactor = 0.57735026f;                 ///< visible half-height per unit of distance
    float ratio = 16.0f / 9.0f;                       ///< screen width / height
    ratioTypes ratioType = ratioTypes::iPhone5;
    float deviceWidnessFactor = 1;                      ///< ratio relative to the 16:9 layout the HUD was placed for
    float boundBorderWidth = 0, boundBorderHeight = 0;  ///< margins the scenery leaves out of the view
};

/// A cannon's shot path, for laying the landing piece.
class courseCannon {
public:
    virtual ~courseCannon() = default;
    /// Time at which the shot comes down to height y.
    virtual float whenHits(float y) const = 0;
    virtual platform::Vec2 getShootPos(float t) const = 0;
    /// Landing point of a revive shot (the revive arc every cannon shares) from
    /// `startPos` down to height y.
    virtual platform::Vec2 reviveHitPosition(platform::Vec2 startPos, float y) const = 0;
};

/// A monster as the course sees it (for sending the followers away).
class courseMonster {
public:
    virtual ~courseMonster() = default;
    virtual monsterType currentMonsterType() const = 0;
    virtual void leave() = 0;
};

/// Shows an error that stops the game (the error overlay, handed by the scene).
class courseErrors {
public:
    virtual ~courseErrors() = default;
    /// Puts `message` up and ends the game (at once when it cannot be shown).
    virtual void report(const std::string& message) = 0;
};

/// A scenery layer reset at every run start.
class courseScenery {
public:
    virtual ~courseScenery() = default;
    virtual void startLevel() = 0;
};

/// The sound controller's fade of the power-up background loop.
class courseSound {
public:
    virtual ~courseSound() = default;
    virtual void pauseAll() = 0;
    virtual void unPauseAll() = 0;
};

}  // namespace course
