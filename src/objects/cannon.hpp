#pragma once
// A cannon on the course, from the pool cannons. It stands on the part's point
// showing the first frame of "cannon_ani" and lays a trail of coins along its
// shot. When the ball reaches its mouth (the intake on its lower left) it
// takes the ball in and plays the firing clip once: the clip's event 1 is the
// bang, event 2 shoots the ball along a fixed arc, (12, 12) units/s under
// gravity -10. The same arc answers where the flight is at a given time and
// when it comes down to a height, which the course uses to lay the landing
// piece. The revive shot flies a steeper arc of its own without any cannon.
#include <string_view>

#include "course/bObject.hpp"
#include "course/courseLinks.hpp"
#include "objects/playerLink.hpp"
#include "platform/Math.hpp"

namespace course {
class sceneController;
}

namespace game {

class movie;
class player;

inline constexpr std::string_view cannonLibraryName = "cannon";
inline constexpr std::string_view cannonClipName = "cannon_ani";

class cannon : public course::bObject, public course::courseCannon, public playerLink {
public:
    using Vec2 = platform::Vec2;

    // Shared by every cannon and by the revive shot.
    static inline Vec2 halfSize{0.35f, 0.35f};  ///< half the clip's untrimmed canvas
    static inline int clip_cannon = -1;
    static inline float shootVelRev = 15;
    static inline float shootAngleRev = 1.0471976f;  // 60 degrees
    static inline float gravity = -10;
    static inline float gravityDenom = 1 / -10.0f;

    movie* sprite = nullptr;
    Vec2 touchPos{0, 0};  ///< the mouth
    course::sceneController* sceneController = nullptr;
    mutable bool isVisible = false;  ///< not yet left the view to the left (the camera test clears it)
    float touchRadius = 0.25f;
    /// Took the ball in and fires (or has fired): its mouth is off until it is placed anew.
    bool fired = false;
    float shootVel = 16.970562f;  // |(12, 12)|
    float shootAngle = 0.7853982f;
    float shootAngleSin = 0.70710677f, shootAngleCos = 0.70710677f;

    /// Where the shot is `time` seconds after it left this cannon.
    Vec2 getShootPos(float time) const override;
    /// The later time at which the shot passes height y; the apex's time for y at or above the apex.
    float whenHits(float y) const override;
    /// Where a revive shot from `startPos` is after `time` seconds.
    static Vec2 getShootPosRev(float time, Vec2 startPos);
    /// Where a revive shot from `startPos` comes down to height hitY.
    static Vec2 hitPositionRev(Vec2 startPos, float hitY);
    Vec2 reviveHitPosition(Vec2 startPos, float y) const override { return hitPositionRev(startPos, y); }
    /// Horizontal speed of this cannon's shot.
    float horizontalShotSpeed() const { return shootVel * shootAngleCos; }

    /// Stands the cannon on the part's point (its bottom centre), still, with its coin trail.
    void enable(const course::abstractPart& inPart, Vec2 inGlobalPos) override;
    /// Visible again; a fired cannon's mouth stays off.
    void show() override;
    /// Hidden once it has left the view; kept while its shot is still in the air.
    bool isOutOfCamera() const override;
    /// The sprite's frame events: 1 the bang, 2 the shot.
    void shootDelegate(movie& m, int frameNum, int clipId);
    void update() override;
    void traceState(nlohmann::json& out) const override;

protected:
    void awake() override;
};

}  // namespace game
