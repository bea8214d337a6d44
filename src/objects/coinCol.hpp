#pragma once
// A coin collection: up to 11 coins laid along a curve of a level piece (or
// along a cannon's shot), drawn as one mesh with one quad per coin. Every coin
// of the game shows the same spin image; each bobs gently and flies to the
// player once it is within reach (quickly, or with an accelerating pull while
// the player has the magnet). Pooled under "coinCols".
#include <array>
#include <memory>
#include <vector>

#include "course/bObject.hpp"
#include "objects/collectObj.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}
namespace course {
class courseCannon;
class coinColPart;
}  // namespace course

namespace game {

class coinCol : public course::bObject {
public:
    static constexpr int kMaxCount = 11;
    static constexpr int kDefCount = 50;
    static constexpr int kPixelsPerUnit = 160;
    static constexpr int kMaxControlPoints = 5;

    coinCol();
    ~coinCol() override;

    std::array<collectObj, kMaxCount> collectObjs{};
    int count = 0;  ///< slots in use
    std::shared_ptr<platform::Mesh> mesh;
    std::vector<platform::Vec3> vertices;  ///< 4 per slot, relative to transformPos
    std::vector<platform::Vec2> uv;        ///< 4 per slot

    /// Spin images: 0..24 "item_coins0".."item_coins24", 25..49 the big coins.
    static inline std::vector<packerSpriteDef> defs;
    /// Collision radius by collectType; only coin and bigCoin are set here.
    static inline std::array<float, collectTypeCount> radien{};
    static inline int imageCount = 25;
    static inline int currentImage = 0;  ///< spin image shown by every coin

    platform::Vec2 transformPos{0, 0};      ///< the scene object's position; quads are relative to it
    std::array<platform::Vec2, 4> tangs{};  ///< control points after the start, in world space
    platform::Vec3 belowZero{0, -1, 0};     ///< where the quads of unused slots are parked
    int maxCount = kMaxCount;

    /// Builds the 50 spin images and the radii once for the whole game.
    static void createStaticValues();
    /// Next spin image for every coin (once per player step).
    static void increment();
    /// Radius of a plain coin; a collection's left point is its start x minus this.
    static float getAverageRadius() { return radien[static_cast<int>(collectType::coin)]; }

    /// Makes the mesh and `inCount` slots of plain coins in a row 0.1 apart.
    void init(int inCount);
    /// Lays the collection out from its part placed at `inGlobalPos`.
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// Lays out a full collection along the shot of `currentCannon`; the cannon
    /// calls it on the collection it has just taken from the pool.
    void enable(const course::courseCannon& currentCannon);
    /// Hidden and stopped; every quad collapses to the collection's origin.
    void disable() override;
    /// One frame step of every coin against the player at `inPos`. Collected
    /// coins are handed to `to` (none: not reported). Always false.
    bool Evaluate(platform::Vec2 inPos, float inPlayerRadius, float inCollectRadius, bool inMagnet, bool playerIsDead,
                  collector* to);

    /// Coins not yet collected.
    int coinsLeft() const;
    void traceState(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    void layOut(const course::coinColPart& part, platform::Vec2 inGlobalPos);
    /// Bounds, quads and parked slots once the coins are placed.
    void finishLayout();
    void placeQuad(int slot);
    void collapseQuad(int slot, platform::Vec3 at);
    void handToMesh();
};

}  // namespace game
