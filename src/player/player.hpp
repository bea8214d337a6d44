#pragma once
// The ball and its rider: the player's record, set-up, run start and frame step.
// One live instance per scene; the five clip players sit on named child objects.
#include <array>

#include "course/courseLinks.hpp"
#include "course/partRecords.hpp"
#include "objects/collectTypes.hpp"
#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "player/playerTypes.hpp"

namespace course {
class sceneController;
class baseBlock;
}  // namespace course

namespace game {

class movie;
class cannon;
class cameraFollow;
class jumpInput;
class ui;
class foreground;
class clouds;

class player : public platform::Component, public course::coursePlayer, public collector {
public:
    using Vec2 = platform::Vec2;

    static constexpr float statusMaxTime = 18;
    static constexpr float statusMaxTimeFalloff = 0.5f;
    static constexpr float cannonMaxPullTime = 0.1f;
    static constexpr float maxDelta = 0.033333335f;

    player();
    ~player() override;

    /// The live player: the cached one, else the one found in the scene (error log when none).
    static player* getInstance();
    static void clearInstance() { _instance = nullptr; }

    // Run control.
    void StartLevel();
    void comeBackFromMenus();
    void resetStatus(bool startWalking);
    void setCountDownState(bool offOn);
    void setRadius(float inRadius, bool updateTransforms);
    void setRadius();
    void pause() override;
    void unPause() override;

    // Contacts with the course.
    /// Asks every live ground block, air block and air cube for its contact; the
    /// nearest wins and becomes newBlock. True when there is one.
    bool getBlockCollisions();
    /// Resolves the contact found; distance is the signed centre-to-contact distance.
    void applyCollision(float distance);
    /// Loses a heart; false while protected, dying or out of hearts.
    bool getHurt(bool slowDown);

    // Power-ups and pick-ups.
    /// What a collected item or coin does: a status, a heart or coins, with its sound.
    void collectItem(course::collectType inCollectType) override;
    /// Adds to the run's coins and to the HUD's coin counter.
    void addRunCoins(int amount);

    // Encounters with the pooled course objects: steps of the frame step, in
    // this order (playerEncounters.cpp).
    /// Spikes hurt the ball unless it is metal or still flashing from a hurt.
    void stepSpikes();
    /// Unless dying or freshly hurt, the live monsters in pool order until one reports a hit.
    void stepMonsters();
    /// Every live air block learns whether the ball is above it (a marked block falls once landed on).
    void stepAirBlocks();
    /// The live items, then the coin collections, against the living ball.
    void stepItems();
    /// The coin collections, then the items, while dying or dead: nothing is collected.
    void stepItemsWhenDead();
    /// Smallest squared distance to a live monster, at most `start`.
    float nearestMonsterSqrDistance(float start) const;
    /// Metal status ended: monsters not yet in view are not laid after all.
    void removePendingMonsters();

    // Small numeric functions.
    int getDistance() const;
    float xFromScore(float score) const;
    float getAverageDelta() const {
        return motion.deltaCount > 0 ? motion.deltaSum / float(motion.deltaCount) : motion.delta;
    }
    void resetDeltaSum() {
        motion.deltaSum = 0;
        motion.deltaCount = 0;
    }
    /// The speed curve of the current rider (the fast rider has its own).
    const platform::AnimationCurve& activeSpeedCurve() const {
        return type == playerType::playerB ? motion.speedCurveBlue : motion.speedCurve;
    }
    /// Vertical velocity a jump starts with, for the current rider and ball.
    float jumpVelocity() const;

    void update() override;

    // Shared state.
    static inline Vec2 start_pos{0, 0};
    static inline std::array<int, 4> digitIds{-1, -1, -1, -1};
    static inline std::array<int, ballTypeCount> clip_ball_cycles{};

    // The record, in named parts. Units: lengths and positions in course units
    // (the distance display shows 10 per unit), times in seconds, rotations in
    // degrees, unless a field says otherwise. A timer at -1 is idle (not running).
    // The course's view of the player (status, health, radius, evaluated speeds,
    // cannonShootMode) sits in course::coursePlayer.

    /// Size of the ball and the per-ball tables it is taken from.
    struct shapePart {
        float radiusSqr = 0.0225f;              ///< radius squared, for the contact tests
        float boundRadiusOrigin = 0.225f;       ///< 1.5 * radius; 0 while small or shrinking
        float copterScale = 1;                  ///< the clips' scale factor (1 at full size)
        float rotationDenom = 0;                ///< degrees of roll per unit rolled
        float defaultRadiusDenom = 6.6666665f;  ///< 1 / the standard radius (0.15)
        /// Per ball: radius at full size, copter item height offset, jump speed factor.
        std::array<float, ballTypeCount> typeRadien{}, copterPositions{}, jumpMultiplier{};
    };
    shapePart shape;

    /// Position, velocity, contact and roll; the frame time.
    struct motionPart {
        Vec2 pos{0, 0};           ///< ball centre
        Vec2 vel{0, 0};           ///< units per second
        Vec2 lastPos{0, 0};       ///< pos before this frame's move
        Vec2 direction{1, 0};     ///< along the ground, for the roll
        Vec2 acc{0, -10};         ///< units per second squared, this frame
        Vec2 gravity{0, -10};     ///< units per second squared
        Vec2 moved{0, 0};         ///< this frame's displacement
        Vec2 groundVector{0, 1};  ///< normal of the nearest contact
        Vec2 contact{0, 0};       ///< point of the nearest contact
        bool onGround = false;
        float airTime = 0;                       ///< seconds since the last ground contact
        float sqrDistance = 0;                   ///< signed squared centre-to-contact distance of the nearest contact
        course::baseBlock* lastBlock = nullptr;  ///< the block landed on last; none after a cannon landing
        course::baseBlock* newBlock = nullptr;   ///< the block of this frame's nearest contact
        int currentPieceId = -1;                 ///< course piece of the last contact; -1 before the first
        float rotationVelocity = 0;              ///< degrees per frame
        float rotation = 0;                      ///< the ball's roll, degrees
        float characterRotation = 0;             ///< the rider's roll, degrees
        float characterRotationPerc = 0;         ///< 0..1, how far the rider rolls with the ball
        /// Speed-curve inputs: 0.6 at a run start, the target grows by 0.0003 a frame.
        float speed = 0.6f, speedTarget = 0.6f;
        platform::AnimationCurve speedCurve, speedCurveBlue;  ///< speed input -> units per second
        float delta = 0.016666f;                              ///< this frame's time, seconds, at most maxDelta
        float deltaSum = 0;                                   ///< summed frame times since resetDeltaSum
        int deltaCount = 0;                                   ///< frames since resetDeltaSum
    };
    motionPart motion;

    /// The jump button's effect.
    struct jumpPart {
        bool isJumping = false;  ///< the button is held in a jump
        int jumpCount = 0;       ///< 0 on the ground, 1 after a jump or leaving the ground, 2 after the double jump
        int jumpTimeInt = -1;    ///< frames the button has been held in this jump; -1 released
        bool stopGoingWhenNotJumping = false;  ///< releasing the button cuts the rise
        bool ignoreJumpAfterCopter = false;    ///< the copter's hold does not become a jump
    };
    jumpPart jump;

    /// The series of shrinking bounces after a landing.
    struct bouncePart {
        int maxBounceCount = 4;
        int bounceCounter = -1;            ///< bounces so far in this series; -1 no series
        float bounceFactor = 1;            ///< height factor of this series, from the landing speed
        bool isBounceAfterCannon = false;  ///< the last contact was a cannon or revive landing
        bool lockCamera = false;           ///< the camera keeps its height during the series
        float lockCameraY = 0;             ///< ...until the ball goes below this height
    };
    bouncePart bounce;

    /// Hurts and the one-heart flashing.
    struct hurtPart {
        float hurtTime = -1;              ///< seconds since the last hurt (flashing for 1); -1 idle
        int hurtTransparencyCounter = 0;  ///< frame counter of the hurt flashing, 0..4
        float sickTime = 0;               ///< seconds since dropping to one heart (phase of the flashing)
        Vec2 relHitPos{0, 0};             ///< the last monster contact, relative to the monster
    };
    hurtPart hurt;

    /// The end of a run: the fall, the wall, the last heart.
    struct dyingPart {
        bool isDying = false, isDead = false;
        float dyingTimer = -1;   ///< seconds until the game-over screen comes up; -1 idle
        Vec2 dieStart{0, 0};     ///< where the last heart was lost
        Vec2 dyingFlyPos{0, 0};  ///< the rider flung off the ball
        float dieStartVelX = 0;  ///< units per second at the last heart
        float dieT = 0;          ///< seconds since the last heart
        float dieRotVel = 0;     ///< the flung rider's spin, degrees per frame
    };
    dyingPart dying;

    /// The pull into a cannon, the shot, and what lingers after the landing.
    struct cannonRidePart {
        float cannonTimer = -1;              ///< seconds into the pull (cannonMaxPullTime); -1 not in a cannon
        bool cannonShootPostEffect = false;  ///< landed from a shot, until the ball falls again
        float cannonShootTimer = 0;          ///< seconds since the shot
        cannon* currentCannon = nullptr;     ///< the cannon in use; none after a revive
        Vec2 cannonStartPos{0, 0};           ///< where the pull started
        float cannonShootRemainder = 0;      ///< extra units per second after a landing, decaying
        float timeToCannonScream = -1;       ///< seconds until the flight sound; -1 idle
    };
    cannonRidePart cannonRide;

    /// The power-up status (metal, magnet, copter, small) and its countdown.
    struct powerUpPart {
        float statusTime = -1;            ///< seconds left of the status (statusMaxTime at the start); -1 none
        bool metalPower = false;          ///< metal status, or the metal rider
        int currentCountDownNumber = -1;  ///< digit shown in the last 3 seconds; -1 none
        bool alreadyPlayedCountdown = false;
        bool setTopCloudsFalseWhenOnGround = false;  ///< the copter ended: clouds go at the next landing
        float smallTimer = -1;                       ///< seconds left small; -1 full size
        platform::AnimationCurve gettingSmallCurve;
        float gettingSmallCurveEnd = 0.1f;           ///< seconds the shrink (and the growth back) takes
        float gettingSmallT = -1, gettingBigT = -1;  ///< seconds into the shrink / the growth; -1 idle
        float invisibleMagnetT = 0;                  ///< seconds of magnet flicker
        platform::AnimationCurve invisibleMagnetCurve;
    };
    powerUpPart powerUp;

    /// The five clip players on named children, the clip ids and the looks they play.
    struct clipsPart {
        movie* countdown = nullptr;
        movie* character = nullptr;
        movie* ball = nullptr;
        movie* effects = nullptr;
        movie* item = nullptr;
        // Clip ids, looked up by name before the first frame step (-1 when missing).
        std::array<int, ballTypeCount> clip_ball_magnets{};
        std::array<int, playerTypeCount> clip_rolls{}, clip_hits{}, clip_copters{}, clip_blinks{};
        int clip_effects_land = -1, clip_effects_jump = -1, clip_effects_djump = -1, clip_effects_trail = -1;
        int clip_magnet_effect = -1, clip_copter_effect = -1;
        int clip_playerC_magnet = -1, clip_playerC_kill = -1, clip_playerC_kill_magnet = -1, clip_playerC_item = -1;
        /// The metal ball look's smash (riders A, B and D in the metal status).
        int clip_playerC_item_kill = -1;
        /// The double-jump puff / the trail follow the ball while they play.
        bool effects_constrainDJump = false, effects_constrainTrail = false;
        platform::AnimationCurve trailTransparencyCurve;
        float trailTransparencyLastTime = 1.3f;  ///< seconds the trail fades
        float trailTransparencyT = -1;           ///< seconds into the trail's fade; -1 idle
        bool alreadyBlinked = false;             ///< the rider blinked in this flight
        float dontBlinkUntil = -1;               ///< seconds until the rider may blink again; -1 may
        float invisibleBallT = 0;                ///< phase 0..2 of the see-through ball's flicker, 0.032 a frame
        platform::AnimationCurve invisibleBallCurve, invisibleBallCharacterCurve;
        bool turnOffShadow = false;  ///< unload the frame's second shadow on the next frame
    };
    clipsPart clips;

    /// The run: what it has counted and how it ended.
    struct runPart {
        int runCoins = 0;                         ///< coins collected in this run
        bool gameOverUp = false;                  ///< the run has ended; cleared by the next run start
        int meterInfoOld = -1, meterInfoNew = 0;  ///< distance shown / measured (10 per unit)
        float playTime = 0;                       ///< minutes spent moving forward in this run
        /// Run starts so far: the screens above see a new run by it.
        int runStarts = 0;
    };
    runPart run;

    course::sceneController* sceneController = nullptr;
    const game::jumpInput* input = nullptr;  ///< the input controller's jump signal
    game::cameraFollow* cameraFollow = nullptr;
    game::ui* hud = nullptr;            ///< hearts, coin counter and distance display
    game::foreground* front = nullptr;  ///< the picture frame and its shadows
    game::clouds* topClouds = nullptr;  ///< shown during copter and cannon flights

    playerType type = playerType::playerA;            ///< the rider
    game::ballType ballType = game::ballType::ballA;  ///< the ball
    /// Shown by the awards pool where a heart is collected (award type heart).
    course::awardPart heartAward{{0, 0}, 1};

    /// Builds the curves of the player (also used by tests).
    void buildCurves();
    /// Fills the per-ball tables.
    void fillBallTables();

protected:
    void start() override;

private:
    // Steps of the frame step, in their order.
    void stepDying();
    void stepShrinking();
    void stepStatusTimer();
    void stepGroundAndAir();
    void stepSpeedAndJump();
    void stepJumpInput();
    void stepIntegration(bool jumpHeld);
    void stepRolling();
    void stepHurtFlashing();
    void stepSickFlashing();
    void placeClipPlayers();
    void stepEffects();
    void stepCopterClip(bool jumpHeld);
    void stepDistance();
    void stepFlicker();

    bool jumpButtonHeld() const;
    void evaluateCoinCols(float collectRadius, bool magnet, bool dead);
    void evaluateItems(bool magnet, bool dead);
    void setRiderBallAlpha(float a, bool withItem);
    void lookUpClips();
    void bringUpGameOver();

    static inline player* _instance = nullptr;
};

}  // namespace game
