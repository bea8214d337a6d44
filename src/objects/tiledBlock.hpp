#pragma once
// A ground block (the floor the ball rolls and bounces on, pools blocks_A,
// blocks_B and blocks_C) or an air cube (a solid platform hanging in the air,
// pool airCubes): a horizontal row of atlas tiles (a left end, middle tiles, a
// right end) of its kind, chosen at random once per pooled object and built
// into the object's own mesh at its creation step. The object's local scale x
// is the block's width; after building, the size lives in the mesh and the
// local scale is 1. Placed by its top-left corner; a ground block re-runs
// optimizeGeometry at every placement so its drawing reaches down to
// optimizeHeight. The player asks it for the nearest contact every frame.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "course/baseBlock.hpp"
#include "objects/blockTiles.hpp"
#include "objects/playerLink.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}

namespace game {

class player;

class tiledBlock : public course::baseBlock, public playerLink {
public:
    explicit tiledBlock(tiledBlockKind& kind);
    ~tiledBlock() override;

    /// Ground block or air cube; its tiles are shared by every block of the kind.
    tiledBlockKind& kind;

    std::vector<platform::Vec3> vertices;  ///< 4 per tile, in the object's local space
    std::vector<platform::Vec2> uv;        ///< texture coordinates in use, 4 per tile
    std::vector<platform::Vec2> uvOrigin;  ///< the texture coordinates as first built
    std::shared_ptr<platform::Mesh> newMesh;
    std::array<bool, maxTiles> flipped{};   ///< the tile's image is stored rotated in the atlas
    std::array<bool, maxTiles> mirrored{};  ///< the tile is drawn mirrored left to right
    std::array<const packerSpriteDef*, maxTiles> definitionIds{};
    float rightBorderLength = 0;  ///< drawn width of the last tile
    float optimizeHeight = 0;     ///< course y the ground's drawing reaches down to (scene value)

    float getTextureHeight() const override { return kind.tiles.textureHeight; }
    void setTextureHeight(float h) override { kind.tiles.textureHeight = h; }

    /// Chooses the tiles for the width `scale.x` and builds the mesh. Once per object.
    void createTiledGeometry();
    /// Moves the bottom edge of every tile to course y optimizeHeight for the
    /// current `pos` and crops (or extends) the texture to match. No allocation.
    void optimizeGeometry();

    /// Centres the block below and right of the part's top-left corner (a
    /// ground block also cuts its drawing down to optimizeHeight) and moves the
    /// object there.
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// Near test: within the radius of the sides and below the top plus the
    /// radius. A ground block has no lower limit (the ground reaches down out of
    /// view); an air cube also needs the ball within the radius of its bottom,
    /// and its right-end tile counts only for a ball from above.
    bool checkPlayerCollisions(float& sqrDistance) override;

protected:
    /// The baseBlock creation step, the kind's tile sets, the sizes from the
    /// local scale, the mesh and the bounding box.
    void awake() override;
    /// The common part of the collision query, once the near test has passed:
    /// the closest point of the box (the top edge for a ball that came from
    /// above), its signed squared distance, and the contact written into the
    /// player when it is nearer than both the radius and `sqrDistance`.
    bool reportContact(game::player& p, float& sqrDistance);
};

}  // namespace game
