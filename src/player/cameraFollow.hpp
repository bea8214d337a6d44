#pragma once
// The game camera: follows the ball from a negative z, zooms out as it climbs,
// eases vertically past small bounces, shakes on demand and publishes the
// visible rectangle of the course plane that streaming and culling use.
#include "course/courseLinks.hpp"
#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace game {

class player;
class movie;

using course::ratioTypeOf;
using course::ratioTypes;

class cameraFollow : public platform::Component, public course::courseCamera {
public:
    using Vec2 = platform::Vec2;

    ~cameraFollow() override;
    static cameraFollow* getInstance();
    static void clearInstance() { _instance = nullptr; }

    void startLevel();
    void shake(float strength);
    void jumpToPos(Vec2 position);
    void resetToPos(Vec2 position);
    void setPerformanceValues();
    void updateToPlayer();
    void moveHighscoreLine(float scaleHighscore);
    void update() override;
    void ensureView() override { ensureCreated(); }
    platform::Vec3 eyePosition() const override;

    // The view it publishes (pos, posZ, startZ, heightFactor, ratio, ratioType,
    // deviceWidnessFactor, the border margins and the visible rectangle) is
    // the course::courseCamera part.

    /// Visible half-height of the course plane at the current distance.
    float halfHeight() const { return -posZ * heightFactor; }

    Vec2 lastPos{0, 0};
    float deltaTime = 0.016f;
    game::player* player = nullptr;  ///< the followed player (set in the scene)
    float minY = 1;
    float maxY = 0;
    float startY = 1;
    float heightFactorRev = 1.7320508f;
    float targetZ = -1.7320508f;
    Vec2 dieVel{0, 0};
    float shakeT = -1, shakeStrength = 0;
    platform::AnimationCurve shakeCurve;
    float goldX = 1.05f;
    float zoomFactor = 1.2f;
    bool playerComesIn = false;
    float playerComesInX = 0;
    movie* highscore = nullptr;      ///< highscore marker
    movie* highscoreLine = nullptr;  ///< its line down the screen (a child of the marker)
    float highscore_x = 0, highscore_sizeX = 0;
    bool highscore_was_shown_already = true, highscore_is_shown_right_now = false;
    float maxYWhenLocked = 0;
    float maxYT = 1;

protected:
    void awake() override;
    void start() override;

private:
    void computeBounds();
    void placeObject();
    void setMarkerVisible(bool on);

    static inline cameraFollow* _instance = nullptr;
};

}  // namespace game
