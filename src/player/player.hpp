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
    float getAverageDelta() const { return deltaCount > 0 ? deltaSum / float(deltaCount) : delta; }
    void resetDeltaSum() {
        deltaSum = 0;
        deltaCount = 0;
    }
    /// The speed curve of the current rider (the fast rider has its own).
    const platform::AnimationCurve& activeSpeedCurve() const {
        return type == playerType::playerB ? speedCurveBlue : speedCurve;
    }
    /// Vertical velocity a jump starts with, for the current rider and ball.
    float jumpVelocity() const;

    void update() override;

    // Shared state.
    static inline Vec2 start_pos{0, 0};
    static inline std::array<int, 4> digitIds{-1, -1, -1, -1};
    static inline std::array<int, ballTypeCount> clip_ball_cycles{};

    // Geometry (`radius` lives in the course's view of the player).
    float radiusSqr = 0.0225f;
    float boundRadiusOrigin = 0.225f;
    float copterScale = 1;
    float rotationDenom = 0;
    float defaultRadiusDenom = 6.6666665f;

    Vec2 pos{0, 0}, vel{0, 0}, lastPos{0, 0};
    Vec2 direction{1, 0};
    Vec2 acc{0, -10};
    Vec2 gravity{0, -10};
    Vec2 moved{0, 0};
    Vec2 groundVector{0, 1}, contact{0, 0};
    bool onGround = false;
    float airTime = 0;
    float sqrDistance = 0;
    course::baseBlock* lastBlock = nullptr;
    course::baseBlock* newBlock = nullptr;
    int currentPieceId = -1;
    float rotationVelocity = 0, rotation = 0;
    float characterRotation = 0, characterRotationPerc = 0;

    course::sceneController* sceneController = nullptr;
    const game::jumpInput* input = nullptr;  ///< the input controller's jump signal
    game::cameraFollow* cameraFollow = nullptr;
    game::ui* hud = nullptr;            ///< hearts, coin counter and distance display
    game::foreground* front = nullptr;  ///< the picture frame and its shadows
    game::clouds* topClouds = nullptr;  ///< shown during copter and cannon flights

    int runCoins = 0;         ///< coins collected in this run
    bool gameOverUp = false;  ///< the run has ended; cleared by the next run start

    int meterInfoOld = -1, meterInfoNew = 0;
    bool isJumping = false;
    int jumpCount = 0;
    int jumpTimeInt = -1;
    int maxBounceCount = 4;
    int bounceCounter = -1;
    float bounceFactor = 1;
    float hurtTime = -1;
    int hurtTransparencyCounter = 0;
    float sickTime = 0;
    bool isDying = false, isDead = false;
    float dyingTimer = -1;
    Vec2 dieStart{0, 0}, dyingFlyPos{0, 0};
    float dieStartVelX = 0, dieT = 0, dieRotVel = 0;
    float cannonTimer = -1;
    bool cannonShootPostEffect = false;
    float cannonShootTimer = 0;
    cannon* currentCannon = nullptr;  ///< the cannon in use; none after a revive
    Vec2 cannonStartPos{0, 0};
    float cannonShootRemainder = 0;
    float timeToCannonScream = -1;

    movie* countdown = nullptr;
    movie* character = nullptr;
    movie* ball = nullptr;
    movie* effects = nullptr;
    movie* item = nullptr;

    float statusTime = -1;
    bool metalPower = false;
    int currentCountDownNumber = -1;
    bool alreadyPlayedCountdown = false;
    float speed = 0.6f, speedTarget = 0.6f;
    platform::AnimationCurve speedCurve, speedCurveBlue;
    bool stopGoingWhenNotJumping = false;
    bool ignoreJumpAfterCopter = false;
    playerType type = playerType::playerA;
    game::ballType ballType = game::ballType::ballA;
    float smallTimer = -1;
    platform::AnimationCurve gettingSmallCurve;
    float gettingSmallCurveEnd = 0.1f;
    float gettingSmallT = -1, gettingBigT = -1;
    bool effects_constrainDJump = false, effects_constrainTrail = false;
    platform::AnimationCurve trailTransparencyCurve;
    float trailTransparencyLastTime = 1.3f;
    float trailTransparencyT = -1;
    std::array<float, ballTypeCount> typeRadien{}, copterPositions{}, jumpMultiplier{};
    bool setTopCloudsFalseWhenOnGround = false;
    bool lockCamera = false;
    float lockCameraY = 0;
    Vec2 relHitPos{0, 0};
    bool isBounceAfterCannon = false;
    float playTime = 0;
    /// Run starts so far: the screens above see a new run by it.
    int runStarts = 0;
    bool alreadyBlinked = false;
    float dontBlinkUntil = -1;
    float delta = 0.016666f;
    float deltaSum = 0;
    int deltaCount = 0;
    float invisibleBallT = 0;
    platform::AnimationCurve invisibleBallCurve, invisibleBallCharacterCurve;
    float invisibleMagnetT = 0;
    platform::AnimationCurve invisibleMagnetCurve;
    bool turnOffShadow = false;
    /// Shown by the awards pool where a heart is collected (award type heart).
    course::awardPart heartAward{{0, 0}, 1};

    // Clip ids, looked up by name before the first frame step (-1 when missing).
    std::array<int, ballTypeCount> clip_ball_magnets{};
    std::array<int, playerTypeCount> clip_rolls{}, clip_hits{}, clip_copters{}, clip_blinks{};
    int clip_effects_land = -1, clip_effects_jump = -1, clip_effects_djump = -1, clip_effects_trail = -1;
    int clip_magnet_effect = -1, clip_copter_effect = -1;
    int clip_playerC_magnet = -1, clip_playerC_kill = -1, clip_playerC_kill_magnet = -1, clip_playerC_item = -1;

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
