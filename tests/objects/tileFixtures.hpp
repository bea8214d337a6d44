#pragma once
// Hand-made tile definitions and a tiled block that uses them, so tile choice
// and geometry can be checked with known widths.
#include <string>
#include <vector>

#include "objects/tiledBlock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace objectstest {

/// A tile `width` units wide (so it counts width / 2) and `height` high, its
/// texture rectangle starting at u0 (distinct per tile so uvs can be told apart).
inline game::packerSpriteDef tileDef(float width, float height = 0.4f, float u0 = 0.1f, bool rotated = false) {
    game::packerSpriteDef d;
    d.positions = {platform::Vec2(-width / 2, -height / 2), platform::Vec2(width / 2, -height / 2),
                   platform::Vec2(-width / 2, height / 2), platform::Vec2(width / 2, height / 2)};
    const float u1 = u0 + 0.05f, vB = 0.2f, vT = 0.3f;
    if (rotated)  // as the atlas reader lays out an image turned a quarter turn
        d.uvs = {platform::Vec2(u0, vT), platform::Vec2(u0, vB), platform::Vec2(u1, vT), platform::Vec2(u1, vB)};
    else
        d.uvs = {platform::Vec2(u0, vB), platform::Vec2(u1, vB), platform::Vec2(u0, vT), platform::Vec2(u1, vT)};
    d.rotated = d.flipped = rotated;
    return d;
}

/// A tiled block of a kind of its own, whose tile sets the test hands in.
struct testTiles : game::tiledBlock {
    testTiles() : game::tiledBlock(ownKind) {}
    game::tiledBlockKind ownKind{{}, {}, {}, false, {{}, {}, {}, 0.2f}};
};

/// Makes a block `width` wide from the given sets in `scene` and runs its creation step.
inline testTiles& makeTiles(platform::Scene& scene, float width, std::vector<game::packerSpriteDef> left,
                            std::vector<game::packerSpriteDef> middle, std::vector<game::packerSpriteDef> right) {
    auto& obj = scene.createObject("tiles");
    obj.transform().setLocalScale({width, 1, 1});
    auto& t = obj.addComponent<testTiles>();
    t.kind.tiles.left = std::move(left);
    t.kind.tiles.middle = std::move(middle);
    t.kind.tiles.right = std::move(right);
    t.ensureCreated();
    return t;
}

/// Drawn width of the row: the last tile's right edge minus the first tile's
/// left edge without its one-pixel overlap.
inline float drawnWidth(const game::tiledBlock& b) {
    return b.vertices[b.vertices.size() - 1].x - (b.vertices[0].x + game::tiledBlock::onePixel);
}

}  // namespace objectstest
