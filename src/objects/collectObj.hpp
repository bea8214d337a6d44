#pragma once
// One collectable thing on the course (a coin of a collection, an item): a plain
// value with its resting place, bobbing clock and the flight to the player.
#include "objects/collectTypes.hpp"
#include "platform/Math.hpp"

namespace game {

struct collectObj {
    platform::Vec2 _pos{0, 0};               ///< current position; read through pos()
    platform::Vec2 posBeforeTeleport{0, 0};  ///< where the flight to the player started
    platform::Vec2 defaultPos{0, 0};         ///< resting position
    float radius = 0;                        ///< current collision radius
    float originRadius = 0;                  ///< radius when untouched
    collectType type = collectType::coin;
    collectStatus status = collectStatus::there;
    float time = 0;               ///< bobbing clock in seconds
    platform::Vec2 offset{0, 0};  ///< this step's bobbing displacement
    float scale = 1;              ///< drawing scale: 1 untouched, 0 collected
    float t = 0;                  ///< flight progress 0..1
    float teleportVel = 0;        ///< magnet flight speed, world units per step
    bool magnetMode = false;      ///< the flight uses the magnet pull
    float distanceT = 0;          ///< distance flown in magnet mode
    bool shrinkOnSelect = false;  ///< shrinks while it flies to the player

    static constexpr float kBobFrequency = 10;
    static constexpr float kBobStep = 0.002f;
    static constexpr float kFlightStartSpeed = 0.02f;
    static constexpr float kMagnetAcceleration = 0.0015f;
    static constexpr float kPlainFlightStep = 0.2f;  ///< five steps to the player

    collectObj() = default;
    /// `inPlayer` is accepted for the callers' convenience and not used.
    collectObj(collectType inType, float inRadius, float inTime, platform::Vec2 inPos, const void* inPlayer = nullptr);

    platform::Vec2 pos() const { return _pos; }
    /// Moves the thing and its resting place together.
    void setPos(platform::Vec2 p) {
        _pos = p;
        defaultPos = p;
    }

    void reset(float inRadius, platform::Vec2 inPos);
    /// Starts a magnet flight at once, from wherever the thing is.
    void startTeleporting();

    /// One step of the state machine against the player at `target`. `dt` is
    /// the step's length in seconds (the bobbing clock).
    void step(platform::Vec2 target, float playerRadius, float collectRadius, bool hasMagnet, bool playerIsDead,
              float dt);

private:
    void beginFlight(bool magnet);
    void collect();
};

}  // namespace game
