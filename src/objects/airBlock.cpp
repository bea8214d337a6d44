#include "objects/airBlock.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "course/objectCollection.hpp"
#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "objects/blockTiles.hpp"
#include "objects/tileChoice.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Random.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace game {
namespace {

// Columns of the middle image (in atlas pixels from its left edge) where one
// segment ends and the next begins; the art is drawn to match them.
constexpr std::array<float, airStepCount - 1> kSegmentEnds = {
    68,   139,  215,  273,  338,  405,  471,  540,  618,  676,  739,  803,  873,  944, 1020,
    1080, 1141, 1202, 1266, 1336, 1413, 1473, 1536, 1599, 1665, 1737, 1813, 1872, 1930};

constexpr std::string_view kEdgeNames[airEdgeCount] = {"airBlock_edgeA", "airBlock_edgeB", "airBlock_edgeC",
                                                       "airBlock_edgeD"};
constexpr std::string_view kEdgeNamesFall[airEdgeCount] = {"airBlockDrop_edgeA", "airBlockDrop_edgeB",
                                                           "airBlockDrop_edgeC", "airBlockDrop_edgeD"};

// Long blocks do not fall before this run distance.
constexpr int kLongBlocksFallFrom = 500;
constexpr float kLongBlockLength = 2;
// Between the start and the always-falling distance, every (1000 − d) / 200 + 1-th marked block falls.
constexpr int kFallCountDistanceStep = 200;

// The shape an air block is built with before its first placement.
constexpr float kFirstLength = 3.1f;
// A ball within this much of standing on the top counts as above it.
constexpr float kAboveTolerance = 0.001f;

constexpr float kAtlasPixelsWide = 2048;

}  // namespace

std::array<float, airStepCount> makeAirSteps(float imagePixels) {
    std::array<float, airStepCount> steps{};
    for (size_t i = 0; i < kSegmentEnds.size(); ++i)
        steps[i] = imagePixels > 0 ? std::min(kSegmentEnds[i] / imagePixels, 1.0f) : 1.0f;
    steps[airStepCount - 1] = 1;
    return steps;
}

int chooseAirStep(const std::array<float, airStepCount>& steps, float middleLength, float wanted) {
    int chosen = 0;
    for (int i = 0; i < airStepCount && steps[size_t(i)] * middleLength < wanted; ++i) chosen = i;
    return chosen;
}

bool decideAirBlockFall(int partDoesFall, float partLength, int distance, int& fallCountLeft) {
    if (partDoesFall <= 0) return false;
    if (distance < kLongBlocksFallFrom && partLength > kLongBlockLength) return false;
    if (distance > airBlock::alwaysFallingFromDistance) return true;
    if (distance <= airBlock::startFallingFromDistance) return false;
    fallCountLeft -= 1;
    if (fallCountLeft >= 0) return false;
    fallCountLeft = (airBlock::alwaysFallingFromDistance - distance) / kFallCountDistanceStep;
    return true;
}

airBlock::airBlock() = default;
airBlock::~airBlock() = default;

void airBlock::createStaticValuesAirBlock() {
    if (!airMiddleId.nameForDebug.empty()) return;
    packerSpriteDef::setFileName(blockAtlasName, blockPixelsPerUnit);
    for (int i = 0; i < airEdgeCount; ++i) {
        airLeftIds[size_t(i)] = packerSpriteDef(kEdgeNames[i]);
        airLeftIdsFall[size_t(i)] = packerSpriteDef(kEdgeNamesFall[i]);
    }
    airMiddleId = packerSpriteDef("airBlock_middle");
    airMiddleIdFall = packerSpriteDef("airBlockDrop_middle");
    airMiddleTextureLength = tileWidth(airMiddleId) * 0.5f;
    _textureHeightAirBlock = tileHeight(airMiddleId) * 0.5f;
    // The cut columns are pixels of the middle image; both middles share them.
    const float atlasWide =
        packerSpriteDef::textureWidth() > 0 ? float(packerSpriteDef::textureWidth()) : kAtlasPixelsWide;
    airSteps = makeAirSteps(glm::length(airMiddleId.uvs[1] - airMiddleId.uvs[0]) * atlasWide);
}

void airBlock::awake() {
    baseBlock::awake();
    children.fill(nullptr);
    createStaticValuesAirBlock();
    const platform::Vec3 at = transform().position();
    const platform::Vec3 s = transform().localScale();
    pos = {at.x, at.y};
    scale = {s.x, s.y};
    halfScale = scale * 0.5f;
    updatePerformanceValues();
    tileLengths.fill(0);
    halfScale.y = getTextureHeight() * 0.5f;
    createGeometry();
    linkPlayer(player);
}

void airBlock::createGeometry() {
    tileCount = 3;
    newMesh = std::make_shared<platform::Mesh>();
    if (auto* mr = gameObject().getComponent<platform::MeshRenderer>()) mr->mesh = newMesh;
    setAirBlockType(true, kFirstLength);
    std::array<uint16_t, 18> triangles{};
    for (uint16_t k = 0; k < 3; ++k) {
        const auto b = static_cast<uint16_t>(4 * k);
        const uint16_t tri[6] = {
            b, uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 1)};
        std::copy(std::begin(tri), std::end(tri), triangles.begin() + 6 * k);
    }
    newMesh->setTriangles(triangles);
    transform().setLocalScale({1, 1, 1});
    newMesh->recalculateBounds();
}

void airBlock::setAirBlockType(bool inDoesFall, float inLength) {
    doesFall = inDoesFall;
    const auto& edges = inDoesFall ? airLeftIdsFall : airLeftIds;
    definitionIds[0] = &edges[size_t(platform::Random::range(0, airEdgeCount))];
    definitionIds[1] = inDoesFall ? &airMiddleIdFall : &airMiddleId;
    definitionIds[2] = &edges[size_t(platform::Random::range(0, airEdgeCount))];

    tileLengths[0] = tileWidth(*definitionIds[0]) * 0.5f;
    tileLengths[2] = tileWidth(*definitionIds[2]) * 0.5f;
    stepIndex = chooseAirStep(airSteps, airMiddleTextureLength, inLength - tileLengths[0] - tileLengths[2]);
    const float cut = airSteps[size_t(stepIndex)];
    tileLengths[1] = airMiddleTextureLength * cut;

    halfScale.y = getTextureHeight() * 0.5f;
    halfScale.x = (tileLengths[0] + tileLengths[1] + tileLengths[2]) * 0.5f;

    const float hx = halfScale.x, hy = halfScale.y, p = onePixel;
    float x0 = 0;
    for (size_t k = 0; k < 3; ++k) {
        const float e = tileLengths[k];
        // Each image reaches one screen pixel further left, so no seam shows.
        vertices[4 * k + 0] = {x0 - hx - p, -hy, 0};
        vertices[4 * k + 1] = {x0 - hx + e, -hy, 0};
        vertices[4 * k + 2] = {x0 - hx - p, hy, 0};
        vertices[4 * k + 3] = {x0 - hx + e, hy, 0};
        const auto& c = definitionIds[k]->uvs;
        if (k < 2) {
            for (size_t i = 0; i < 4; ++i) uv[4 * k + i] = c[i];
        } else {  // the right edge is a left edge drawn mirrored
            uv[8] = c[1];
            uv[9] = c[0];
            uv[10] = c[3];
            uv[11] = c[2];
        }
        x0 += e;
    }
    // Cut the middle image's right edge at the chosen column: along u for a
    // plain image, along v for one stored rotated.
    const int axis = definitionIds[1]->flipped ? 1 : 0;
    uv[5][axis] = uv[4][axis] + cut * (uv[5][axis] - uv[4][axis]);
    uv[7][axis] = uv[5][axis];

    if (newMesh) {
        newMesh->setVertices(vertices);
        newMesh->setUVs(uv);
    }
}

void airBlock::enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) {
    currentChildrenCount = 0;
    const auto* part = dynamic_cast<const course::airBlockPart*>(&inPart);
    const int marked = part ? part->doesFall : 0;
    const float length = part ? part->length : kFirstLength;
    game::player* p = ball();
    const bool falls = decideAirBlockFall(marked, length, p ? p->getDistance() : 0, fallCountLeft);
    isFalling = false;
    fallingTimer = 0;
    setAirBlockType(falls, length);
    // The part's position is the block's top-left corner.
    pos = {inGlobalPos.x + halfScale.x, inGlobalPos.y - halfScale.y};
    playerIsAbove = false;
    collidedLastTime = false;
    updatePerformanceValues();
    transform().setPosition2D(pos.x, pos.y);
}

bool airBlock::checkPlayerCollisions(float& sqrDistance) {
    game::player* p = ball();
    if (!p) return false;
    const float r = p->radius;
    const platform::Vec2 at = p->motion.pos;
    if (!playerIsAbove || at.y >= topY + r || at.x <= leftX - r || at.x >= rightX + r) {
        collidedLastTime = false;
        return false;
    }
    // The ball came from above, so the contact is on the top edge even when a
    // long step has sunk its centre into (or through) the thin block; then the
    // distance is negative and the ball is put back on the top.
    const platform::Vec2 v = at - pos;
    const platform::Vec2 q = pos + platform::Vec2(std::clamp(v.x, -halfScale.x, halfScale.x), halfScale.y);
    const platform::Vec2 diff = at - q;
    float d2 = glm::dot(diff, diff);
    if (at.y < q.y) d2 = -d2;
    if (d2 >= p->shape.radiusSqr || d2 >= sqrDistance) return false;
    p->motion.contact = q;
    p->motion.groundVector = {0, 1};
    p->motion.newBlock = this;
    sqrDistance = d2;
    playerIsAbove = true;
    if (doesFall) isFalling = true;
    collidedLastTime = true;
    return true;
}

void airBlock::updatePlayerIsAbove() {
    game::player* p = ball();
    if (collidedLastTime) {
        playerIsAbove = true;
        return;
    }
    playerIsAbove = p && p->motion.pos.y + kAboveTolerance >= topY + p->radius;
}

void airBlock::addChild(course::bObject* inChild) {
    if (!inChild) return;
    if (currentChildrenCount >= maxChildrenCount) {
        platform::Log::debug("children buffer full for " + gameObject().name());
        return;
    }
    children[size_t(currentChildrenCount++)] = inChild;
    inChild->carrier = this;
}

bool airBlock::isBelowOrAboveCamera() const { return !isFalling && baseBlock::isBelowOrAboveCamera(); }

void airBlock::update() {
    if (!isFalling || (sceneController && sceneController->pause_bool)) return;
    fallingTimer += fallTimeStep;
    const float dy = airBlockFallStep(fallingTimer);
    pos.y -= dy;
    topY -= dy;
    botY -= dy;
    transform().setPosition2D(pos.x, pos.y);
    // A child placed anew since (on another block or the ground) is no longer ours.
    for (int i = 0; i < currentChildrenCount; ++i)
        if (children[size_t(i)]->carrier == this) children[size_t(i)]->moveFromOutside(-dy);
}

void airBlock::traceState(nlohmann::json& out) const {
    out["length"] = halfScale.x * 2;
    out["cut"] = stepIndex;
    out["doesFall"] = doesFall;
    out["isFalling"] = isFalling;
    out["fallingTimer"] = fallingTimer;
    out["playerIsAbove"] = playerIsAbove;
    out["children"] = currentChildrenCount;
}

namespace {
// The atlas entries and the count of falling blocks still to lay outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(
    airBlock::airLeftIds, airBlock::airLeftIdsFall, airBlock::airMiddleId, airBlock::airMiddleIdFall,
    airBlock::airMiddleTextureLength, airBlock::airSteps, airBlock::_textureHeightAirBlock, airBlock::fallCountLeft);
}  // namespace

}  // namespace game
