#pragma once
// A ground block: the floor the ball rolls and bounces on, from the pools
// blocks_A, blocks_B and blocks_C (one width per pool, the object's local
// scale x). Placed by its top-left corner; its drawing reaches down to
// optimizeHeight. The player asks it for the nearest contact every frame.
#include <vector>

#include "objects/tiledBlock.hpp"

namespace game {

class block : public tiledBlock {
public:
    // Class-wide tile sets from "blocks_json"; the right ends are the left-end
    // images drawn mirrored.
    static inline std::vector<packerSpriteDef> _leftIdsBlock;
    static inline std::vector<packerSpriteDef> _tileIdsBlock;
    static inline float _textureHeightBlock = 0;
    static inline packerSpriteDef _smallTileIdBlock;

    std::span<const packerSpriteDef> leftIds() const override { return _leftIdsBlock; }
    std::span<const packerSpriteDef> rightIds() const override { return _leftIdsBlock; }
    std::span<const packerSpriteDef> tileIds() const override { return _tileIdsBlock; }
    const packerSpriteDef& smallTileId() const override { return _smallTileIdBlock; }
    float getTextureHeight() const override { return _textureHeightBlock; }
    void setTextureHeight(float h) override { _textureHeightBlock = h; }
    void createStaticValues() override;

    /// Centres the block below and right of the part's top-left corner, cuts its
    /// drawing down to optimizeHeight and moves the object there.
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// Near test: within the radius of the sides and below the top plus the
    /// radius; no lower limit (the ground reaches down out of view).
    bool checkPlayerCollisions(float& sqrDistance) override;
    /// Ground blocks have nothing to do per frame.
    void update() override {}
};

}  // namespace game
