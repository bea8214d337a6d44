#pragma once
// What the course reads from the components around it. The player, the camera
// follow, cannons, monsters, scenery, the sound controller and the digit
// displays implement these (alongside platform::Component) so the course finds
// them in the scene without depending on their code.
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

/// The player's fields and operations the course reads.
class coursePlayer {
public:
    virtual ~coursePlayer() = default;
    playerStatus status = playerStatus::normal;
    int health = 3;                  ///< 3 when full
    float speedEvaluated = 0;        ///< current speed as evaluated by the speed curve
    float speedTargetEvaluated = 0;  ///< evaluated target speed; picks the speed bucket
    float radius = 0.15f;            ///< ball radius
    platform::Vec2 reviveStartPos{0, 0};
    courseSign* speedSign = nullptr;        ///< development display, destroyed in release builds
    courseSign* speedTargetSign = nullptr;  ///< development display, destroyed in release builds
    virtual void pause() {}
    virtual void unPause() {}
};

/// The visible rectangle published by the camera follow, in course units.
class courseCamera {
public:
    virtual ~courseCamera() = default;
    float leftX = 0, rightX = 0, topY = 0, botY = 0;
};

/// A cannon's shot path, for laying the landing piece.
class courseCannon {
public:
    virtual ~courseCannon() = default;
    /// Time at which the shot comes down to height y.
    virtual float whenHits(float y) const = 0;
    virtual platform::Vec2 getShootPos(float t) const = 0;
    /// Landing point of a revive shot from `startPos` down to height y; set by the cannon code.
    static inline platform::Vec2 (*hitPositionRev)(platform::Vec2 startPos, float y) = nullptr;
};

/// A monster as the course sees it (for sending the followers away).
class courseMonster {
public:
    virtual ~courseMonster() = default;
    virtual monsterType currentMonsterType() const = 0;
    virtual void leave() = 0;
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
