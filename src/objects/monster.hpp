#pragma once
// A creature on the course, from the pool monsters, in one of six kinds:
//   A stands on the ground and rolls rocks at the ball (rides down with a
//     falling air block it stands on),
//   B hovers and bobs, blinking now and then,
//   C bobs and spins (its hurt shrinks the ball),
//   D flies 2 ahead of the ball, drops three rocks in arcs and flies off,
//   F circles (its hurt darkens the scene),
//   G is the big mouth on the ground that snaps at the ball and swallows it.
// The monster is one clip player (its own object's movie) plus a second clip
// player for its rock, a separate object moving in course space. Pattern and
// rock clocks advance a fixed 0.016 per frame. The player decides what a
// contact does (stomp, hurt, metal kill, rock hit, swallow; see
// player/playerMonsters.cpp); this object moves, throws and plays its clips.
#include <array>

#include "course/bObject.hpp"
#include "course/baseBlock.hpp"
#include "course/courseLinks.hpp"
#include "course/gameTypes.hpp"
#include "course/partRecords.hpp"
#include "objects/playerLink.hpp"
#include "platform/AnimationCurve.hpp"
#include "platform/Math.hpp"
#include "player/collider.hpp"

namespace course {
class sceneController;
}

namespace game {

class movie;
class player;

inline constexpr const char* monsterLibraryName = "monsters";

class monster : public course::bObject, public course::courseMonster, public playerLink {
public:
    using monsterType = course::monsterType;
    static constexpr int kinds = course::monsterTypeCount;
    static constexpr float kStep = 0.016f;

    monster();
    ~monster() override;

    monsterType type = course::monsterA;
    platform::Vec2 start_pos{0, 0};
    platform::Vec2 halfSize{0, 0};
    movie* sprite = nullptr;
    movie* rock = nullptr;
    course::sceneController* sceneController = nullptr;
    /// 0 alive, 1 knocked away by the metal ball, 2 exploding after a stomp.
    int isDying = 0;
    float dieT = 0, dieAngle = 0, dieRotVel = 0, dieRot = 0, dieVel = 0;
    platform::Vec2 dieStart{0, 0};
    float time = 0;
    /// monsterB: cycles until the next blink.
    int cycleCountDown = 3;

    // Kind data, filled by the first monster created.
    static inline std::array<int, kinds> clip_cycles{}, clip_blinks{}, clip_shoots{}, clip_attacks{}, clip_endHurts{},
        clip_ends{};
    static inline int clip_explode = -1;
    static inline std::array<platform::Vec2, kinds> halfSizes{};
    static inline std::array<int, kinds> rockIds{};
    static inline std::array<monsterColliders, kinds> allMonstersColliders{};
    static inline platform::AnimationCurve monsterCRotation, monsterCTranslation, monsterBTranslation,
        monsterDTranslation;
    static inline std::array<float, kinds> hitBorders{}, hitBordersMetal{};
    static inline course::awardPart coinAward{{0, 0}, 0};
    static inline bool kindDataReady = false;

    bool isShooting = false;
    float rockRadius = 0;
    platform::Vec2 rockPos{0, 0};
    float timeToShoot = 0.5f;
    /// Rock flight clock; -1 before the first throw.
    float shootT = -1;
    float rockRotVel = 0, rockRot = 0;
    platform::Vec2 shootStart{0, 0};
    /// Throws left before leaving.
    int shootCounter = 3;
    bool rockIsKilled = false;
    bool isLeaving = false;
    float leaveVel = 0;
    /// Stomp borders: a touch above hitBorder (relative to the centre) is a stomp.
    float hitBorder = 0, hitBorderMetal = 0;
    /// This monster has hurt the player since it was placed.
    bool hurtPlayer = false;
    /// monsterC: spin angle in degrees.
    float rotation = 0;
    /// monsterD: follow position before bobbing.
    platform::Vec2 offset_pos{0, 0};

    /// Builds the kind data from the clip library (clip ids, half sizes of the
    /// cycle clips' canvases, stomp borders, body circles, curves).
    void createKindData();

    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    void show() override;
    void disable() override;
    void pause() override;
    void unPause() override;
    bool isOutOfCamera() const override;
    bool isBelowOrAboveCamera() const override;
    void moveFromOutside(float yOffset) override;
    void update() override;
    void traceState(nlohmann::json& out) const override;

    // courseMonster
    monsterType currentMonsterType() const override { return type; }
    void leave() override { isLeaving = true; }

    /// The swept test of the kind's body circles at the monster's position.
    platform::Vec2 checkCollision(platform::Vec2 playerLastPos, float playerRadius, platform::Vec2 direction,
                                  float magnitude) const;
    /// A stomp: a coin, then the explosion clip; its end releases the monster.
    void explode();
    /// One coin: shown by the awards pool here and counted for the run.
    void addCoinAward();
    /// Knocked away by the metal ball with speed factor inDieVel (0..1).
    void dieFromMetalBall(float inDieVel);
    /// The metal ball smashed the rock: it bounces off to the right.
    void killRockFromMetalBall();
    /// monsterG: snaps shut, unless it is already snapping or done.
    void monsterGAttack();
    void setRockState(bool onOff);
    void updatePerformanceValues();

    void completeAnim(movie& m, int clipId);
    void eventDelegate(movie& m, int frameInt, int clipId);

protected:
    void awake() override;

private:
    void place();
    void stepRock();
    void startShot();
    bool showsClip(int clipId) const;
};

}  // namespace game
