#include "objects/tiledBlock.hpp"

#include <cstdint>

#include "objects/tileChoice.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Random.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace game {

tiledBlock::tiledBlock(tiledBlockKind& k) : kind(k) {}
tiledBlock::~tiledBlock() = default;

void tiledBlock::awake() {
    baseBlock::awake();
    loadTileSet(kind);
    platform::Vec3 s = transform().localScale();
    scale = {s.x, s.y};
    halfScale = scale * 0.5f;
    halfScale.y = getTextureHeight() * 0.5f;
    createTiledGeometry();
    updatePerformanceValues();
    linkPlayer(player);
}

void tiledBlock::createTiledGeometry() {
    const float width = scale.x;
    tileRow row = chooseTiles(kind.tiles.left, kind.tiles.rightEnds(), kind.tiles.middle, width);
    const int n = row.count;
    tileCount = n;
    definitionIds = row.defs;

    vertices.assign(static_cast<size_t>(n) * 4, platform::Vec3(0));
    uv.assign(static_cast<size_t>(n) * 4, platform::Vec2(0));
    std::vector<uint16_t> triangles(static_cast<size_t>(n) * 6);
    newMesh = std::make_shared<platform::Mesh>();
    if (auto* mr = gameObject().getComponent<platform::MeshRenderer>()) mr->mesh = newMesh;

    const float hx = halfScale.x, hy = halfScale.y, p = onePixel;
    const float stretch = row.counted > 0 ? width / row.counted : 1.0f;  // the row is exactly `width` wide
    float x0 = 0;
    for (int k = 0; k < n; ++k) {
        const packerSpriteDef& d = *row.defs[k];
        const bool last = k == n - 1;
        mirrored[k] = last || (k != 0 && platform::Random::range(0, 2) == 1);
        flipped[k] = d.flipped;

        const float e = stretch * tileWidth(d) * 0.5f;
        const size_t v = static_cast<size_t>(k) * 4;
        // Each tile reaches one screen pixel further left than its neighbour's
        // right edge, so no seam shows between them.
        vertices[v + 0] = {x0 - hx - p, -hy, 0};
        vertices[v + 1] = {x0 - hx + e, -hy, 0};
        vertices[v + 2] = {x0 - hx - p, hy, 0};
        vertices[v + 3] = {x0 - hx + e, hy, 0};

        const size_t t = static_cast<size_t>(k) * 6;
        const auto base = static_cast<uint16_t>(v);
        const uint16_t tri[6] = {0, 2, 1, 2, 3, 1};
        for (int i = 0; i < 6; ++i) triangles[t + i] = static_cast<uint16_t>(base + tri[i]);

        const auto quadUv = tileUvs(d, mirrored[k]);
        for (int i = 0; i < 4; ++i) uv[v + i] = quadUv[i];
        if (d.flipped) platform::Log::debug("is flipped.. " + gameObject().name());

        if (last) rightBorderLength = e;
        x0 += e;
    }
    uvOrigin = uv;

    newMesh->setVertices(vertices);
    newMesh->setUVs(uv);
    newMesh->setTriangles(triangles);
    transform().setLocalScale({1, 1, 1});
    newMesh->recalculateBounds();
}

void tiledBlock::optimizeGeometry() {
    if (vertices.size() < 4) return;
    const float hy = halfScale.y;
    const float t = pos.y + hy - optimizeHeight;  // from the block's top down to optimizeHeight
    const float f = t / (2 * hy);                 // drawn share of the image height; above 1 it extends
    for (int k = 0; k < tileCount; ++k) {
        const size_t v = static_cast<size_t>(k) * 4;
        vertices[v].y = hy - t;
        vertices[v + 1].y = hy - t;
        // The image's vertical axis: v for a plain tile, u for one stored rotated.
        // The top stays anchored; the bottom is cropped or extended, never squeezed.
        const int axis = flipped[k] ? 0 : 1;
        const float c = (uvOrigin[v + 2][axis] - uvOrigin[v][axis]) * f;
        uv[v][axis] = uvOrigin[v + 2][axis] - c;
        uv[v + 1][axis] = uvOrigin[v + 3][axis] - c;
    }
    newMesh->setVertices(vertices);
    newMesh->setUVs(uv);
}

}  // namespace game

namespace game {

void tiledBlock::enable(const course::abstractPart&, platform::Vec2 inGlobalPos) {
    pos = {inGlobalPos.x + halfScale.x, inGlobalPos.y - halfScale.y};
    updatePerformanceValues();
    if (!kind.hangsInAir) optimizeGeometry();
    transform().setPosition2D(pos.x, pos.y);
}

bool tiledBlock::checkPlayerCollisions(float& sqrDistance) {
    game::player* p = ball();
    if (!p) return false;
    const float r = p->radius;
    const platform::Vec2 at = p->motion.pos;
    bool near = at.x > leftX - r && at.x < rightX + r && at.y < topY + r;
    if (kind.hangsInAir) near = near && at.y > botY - r && (at.x - r < rightX - rightBorderLength || playerIsAbove);
    if (!near) {
        playerIsAbove = at.y >= topY + r;
        return false;
    }
    return reportContact(*p, sqrDistance);
}

bool tiledBlock::reportContact(game::player& p, float& sqrDistance) {
    const platform::Vec2 v = p.motion.pos - pos;
    platform::Vec2 q{std::clamp(v.x, -halfScale.x, halfScale.x),
                     playerIsAbove ? halfScale.y : std::clamp(v.y, -halfScale.y, halfScale.y)};
    platform::Vec2 normal{0, 1};
    float d2 = 0;
    if (!playerIsAbove && q == v) {
        // The centre is inside the box (a cannon flight or a start position can
        // put it there): there is no direction from the closest point, so push
        // out through the face of least penetration. The negative distance makes
        // the contact count and puts the ball back at its radius outside.
        const float toRight = halfScale.x - v.x, toLeft = v.x + halfScale.x;
        const float toTop = halfScale.y - v.y, toBottom = v.y + halfScale.y;
        float depth = toTop;
        q = {v.x, halfScale.y};
        if (toLeft < depth) {
            depth = toLeft;
            q = {-halfScale.x, v.y};
            normal = {-1, 0};
        }
        if (toRight < depth) {
            depth = toRight;
            q = {halfScale.x, v.y};
            normal = {1, 0};
        }
        if (toBottom < depth) {
            depth = toBottom;
            q = {v.x, -halfScale.y};
            normal = {0, -1};
        }
        d2 = -depth * depth;
    } else {
        const platform::Vec2 diff = v - q;
        d2 = glm::dot(diff, diff);
        if (playerIsAbove) {
            if (q.y > v.y) d2 = -d2;  // sunk below the top it came down on: always wins
        } else if (d2 > 0) {
            normal = diff / std::sqrt(d2);
        }
    }
    if (d2 >= p.shape.radiusSqr || d2 >= sqrDistance) return false;
    p.motion.contact = pos + q;
    p.motion.groundVector = normal;
    p.motion.newBlock = this;
    sqrDistance = d2;
    return true;
}

}  // namespace game
