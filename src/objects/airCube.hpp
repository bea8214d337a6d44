#pragma once
// An air cube: a solid platform hanging in the air, from the pool airCubes (one
// width for all, the object's local scale x). Solid from every side except its
// right-end tile, which a ball not coming from above passes through.
#include <vector>

#include "objects/tiledBlock.hpp"

namespace game {

class airCube : public tiledBlock {
public:
    // Class-wide tile sets from "blocks_json".
    static inline std::vector<packerSpriteDef> _leftIdsAirCube;
    static inline std::vector<packerSpriteDef> _rightIdsAirCube;
    static inline std::vector<packerSpriteDef> _tileIdsAirCube;
    static inline float _textureHeightAirCube = 0;
    static inline packerSpriteDef _smallTileIdAirCube;

    std::span<const packerSpriteDef> leftIds() const override { return _leftIdsAirCube; }
    std::span<const packerSpriteDef> rightIds() const override { return _rightIdsAirCube; }
    std::span<const packerSpriteDef> tileIds() const override { return _tileIdsAirCube; }
    const packerSpriteDef& smallTileId() const override { return _smallTileIdAirCube; }
    float getTextureHeight() const override { return _textureHeightAirCube; }
    void setTextureHeight(float h) override { _textureHeightAirCube = h; }
    void createStaticValues() override;

    /// Centres the cube below and right of the part's top-left corner and moves the object there.
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// Near test on all four sides; the right-end tile only counts for a ball from above.
    bool checkPlayerCollisions(float& sqrDistance) override;
};

}  // namespace game
