#pragma once
// Common base of ground blocks and air cubes: a horizontal row of atlas tiles
// (a left end, middle tiles, a right end) chosen at random once per pooled
// object and built into the object's own mesh at its creation step. The
// object's local scale x is the block's width; after building, the size lives
// in the mesh and the local scale is 1. Ground blocks re-run optimizeGeometry
// at every placement so their drawing reaches down to optimizeHeight.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "course/baseBlock.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}

namespace game {

class player;

class tiledBlock : public course::baseBlock {
public:
    tiledBlock();
    ~tiledBlock() override;

    std::vector<platform::Vec3> vertices;  ///< 4 per tile, in the object's local space
    std::vector<platform::Vec2> uv;        ///< texture coordinates in use, 4 per tile
    std::vector<platform::Vec2> uvOrigin;  ///< the texture coordinates as first built
    std::shared_ptr<platform::Mesh> newMesh;
    std::array<bool, maxTiles> flipped{};   ///< the tile's image is stored rotated in the atlas
    std::array<bool, maxTiles> mirrored{};  ///< the tile is drawn mirrored left to right
    std::array<const packerSpriteDef*, maxTiles> definitionIds{};
    float rightBorderLength = 0;  ///< drawn width of the last tile
    float optimizeHeight = 0;     ///< course y the ground's drawing reaches down to (scene value)
    /// The game's player, for the collision query; found from `player` at creation.
    game::player* ball = nullptr;

    // Class-wide tile sets and sizes, given by each concrete class.
    virtual std::span<const packerSpriteDef> leftIds() const = 0;
    virtual std::span<const packerSpriteDef> rightIds() const = 0;
    virtual std::span<const packerSpriteDef> tileIds() const = 0;
    virtual const packerSpriteDef& smallTileId() const = 0;
    /// Fills the class's tile sets and texture height the first time it is called.
    virtual void createStaticValues() = 0;

    /// Chooses the tiles for the width `scale.x` and builds the mesh. Once per object.
    void createTiledGeometry();
    /// Moves the bottom edge of every tile to course y optimizeHeight for the
    /// current `pos` and crops (or extends) the texture to match. No allocation.
    void optimizeGeometry();

protected:
    /// The baseBlock creation step, the class's tile sets, the sizes from the
    /// local scale, the mesh and the bounding box.
    void awake() override;
    /// Resolves `ball` from `player` when the scene set the latter later.
    game::player* gamePlayer();
    /// The common part of the collision query, once the near test has passed:
    /// the closest point of the box (the top edge for a ball that came from
    /// above), its signed squared distance, and the contact written into the
    /// player when it is nearer than both the radius and `sqrDistance`.
    bool reportContact(game::player& p, float& sqrDistance);
};

}  // namespace game
