/*
 * Runs a strip of spikes whose image data is shared by the class while each strip owns its mesh.
 * awake loads that data, builds a full-size quad and links the game's player; enable later
 * reshapes the quad for a course part. halfScale sizes both the drawn quad and the box that
 * closestPoint clamps to. The collision queries report a hit by writing the contact into the
 * player's motion, and return false without a linked player.
 */
#include "objects/spikes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "course/objectCollection.hpp"
#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace game {
namespace {

// Columns of the image (in atlas pixels from its left edge) where one spike
// ends and the next begins; the art is drawn to match them.
constexpr std::array<float, spikes::stepCount - 1> kSpikeEnds = {
    48,   115,  169,  234,  296,  356,  410,  471,  538,  593,  647,  715,  770,  830,  890,  952,  1018,
    1070, 1138, 1187, 1243, 1290, 1345, 1390, 1450, 1510, 1561, 1632, 1688, 1742, 1810, 1866, 1922, 1970};

// Indexes corners ordered bottom left, bottom right, top left, top right when upright; setWidth
// never resets the triangles, so its vertices must keep this order.
constexpr std::array<uint16_t, 6> kTriangles = {0, 2, 1, 2, 3, 1};

// Width of the atlas texture the image was read from, in pixels.
float atlasPixelsWide = 2048;

}  // namespace

spikes::spikes() = default;
spikes::~spikes() = default;

void spikes::createStaticValuesSpikes() {
    if (spikesDefinition.nameForDebug.empty()) {
        packerSpriteDef::setFileName(spikesAtlasName, spikesPixelsPerUnit);
        if (packerSpriteDef::textureWidth() > 0) atlasPixelsWide = float(packerSpriteDef::textureWidth());
        spikesDefinition = packerSpriteDef("spikes");
        const auto& d = spikesDefinition;
        textureWidth = (d.positions[1].x - d.positions[0].x) * 0.5f;
        _textureHeightSpikes = (d.positions[2].y - d.positions[0].y) * 0.5f;
    }
    // Computed per object, as uTotalDenom is not shared. An edge of 2000 pixels turns the first
    // spike end, 48, into the fraction 0.024.
    const float edge = glm::length(spikesDefinition.uvs[1] - spikesDefinition.uvs[0]) * atlasPixelsWide;
    uTotalDenom = edge > 0 ? 1 / edge : 0;
    // The last entry doubles as the filled marker: it is written after the others.
    if (spikesSteps[stepCount - 1] == 1) return;
    // A stand-in image narrower than the art would give cuts past its edge.
    for (size_t i = 0; i < kSpikeEnds.size(); ++i) spikesSteps[i] = std::min(uTotalDenom * kSpikeEnds[i], 1.0f);
    spikesSteps[stepCount - 1] = 1;
}

void spikes::awake() {
    baseBlock::awake();
    // Must precede createSpikesGeometry, which reads the shared size and uvs.
    createStaticValuesSpikes();
    isEvil = true;
    const platform::Vec3 at = transform().position();
    const platform::Vec3 s = transform().localScale();
    pos = {at.x, at.y};
    scale = {s.x, s.y};
    halfScale = scale * 0.5f;
    halfScale.y = getTextureHeight() * 0.5f;
    createSpikesGeometry();
    updatePerformanceValues();
    doesFall = true;
    evilVector = {0, 1};
    linkPlayer(player);
}

void spikes::createSpikesGeometry() {
    // setWidth rewrites the vertices in place, so a mesh shared between strips would reshape them
    // all.
    newMesh = std::make_shared<platform::Mesh>();
    if (auto* mr = gameObject().getComponent<platform::MeshRenderer>()) mr->mesh = newMesh;
    tileCount = 1;
    halfScale = {textureWidth * 0.5f, getTextureHeight() * 0.5f};
    const float hx = halfScale.x, hy = halfScale.y;
    vertices = {platform::Vec3(-hx, -hy, 0), platform::Vec3(hx, -hy, 0), platform::Vec3(-hx, hy, 0),
                platform::Vec3(hx, hy, 0)};
    uv = spikesDefinition.uvs;
    newMesh->setVertices(vertices);
    newMesh->setUVs(uv);
    newMesh->setTriangles(kTriangles);
    transform().setLocalScale({1, 1, 1});
    newMesh->recalculateBounds();
}

float spikes::setWidth(float inLength, int side) {
    // The first cut whose natural length exceeds the wanted length; the image is
    // squeezed to fit. A strip longer than the whole image uses all of it.
    cutIndex = stepCount - 1;
    // With textureWidth 6 and cuts 0.024 and 0.0575, a length of 0.3 passes 0.144 and stops at
    // 0.345: index 1, two spikes squeezed from 0.345 to 0.3. A length equal to a cut moves on to
    // the next one.
    for (int i = 0; i < stepCount; ++i) {
        if (inLength < spikesSteps[size_t(i)] * textureWidth) {
            cutIndex = i;
            break;
        }
    }
    const float s = spikesSteps[size_t(cutIndex)];

    halfScale.x = inLength * 0.5f;
    const float hx = halfScale.x, hy = halfScale.y;
    if (side == 0)
        vertices = {platform::Vec3(-hx, -hy, 0), platform::Vec3(hx, -hy, 0), platform::Vec3(-hx, hy, 0),
                    platform::Vec3(hx, hy, 0)};
    else  // hanging: the image upside down
        vertices = {platform::Vec3(-hx, hy, 0), platform::Vec3(hx, hy, 0), platform::Vec3(-hx, -hy, 0),
                    platform::Vec3(hx, -hy, 0)};

    // The image's left-right axis runs along u, or along v for one stored rotated.
    const auto& c = spikesDefinition.uvs;
    const int axis = spikesDefinition.flipped ? 1 : 0;
    // Measured from the shared uvs, not the member uv, so repeated calls don't shrink the image
    // further. Edges at 0.2 and 0.6 with s 0.25 put the cut at 0.3.
    const float cut = c[0][axis] + s * (c[1][axis] - c[0][axis]);
    uv = c;
    uv[1][axis] = cut;
    uv[3][axis] = cut;

    if (newMesh) {
        newMesh->setVertices(vertices);
        newMesh->setUVs(uv);
    }
    return inLength;
}

// The cast is unchecked, so inPart must be a spikesPart. Size, position and direction are set
// before updatePerformanceValues, and the bounds come last because setWidth changes vertices
// without refreshing them.
void spikes::enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) {
    const auto& part = static_cast<const course::spikesPart&>(inPart);
    setWidth(part.length, part.side);
    pos = {inGlobalPos.x, inGlobalPos.y - 2 * onePixel};
    evilVector = part.side == 0 ? platform::Vec2(0, 1) : platform::Vec2(0, -1);
    updatePerformanceValues();
    transform().setPosition2D(pos.x, pos.y);
    if (newMesh) newMesh->recalculateBounds();
}

// A point inside the box comes back unchanged, giving distance zero.
platform::Vec2 spikes::closestPoint(platform::Vec2 at) const {
    const platform::Vec2 v = at - pos;
    return pos + platform::Vec2(std::clamp(v.x, -halfScale.x, halfScale.x), std::clamp(v.y, -halfScale.y, halfScale.y));
}

bool spikes::checkPlayerCollisionsHurt(float& sqrDistance) {
    game::player* p = ball();
    if (!p) return false;
    const float r = p->radius;
    const platform::Vec2 at = p->motion.pos;
    // The ball's lowest point lies within the strip's height band.
    const bool near = at.y >= botY + r && at.y < topY + r && at.x > leftX - r && at.x < rightX + r;
    if (!near) return false;
    const platform::Vec2 q = closestPoint(at);
    const platform::Vec2 diff = at - q;
    const float d2 = glm::dot(diff, diff);
    // Rejects balls near a corner: 0.4 beyond it on both axes gives 0.32, over a radiusSqr of
    // 0.25. Exact touching is no hit either.
    if (d2 >= p->shape.radiusSqr) return false;
    p->motion.contact = q;
    p->motion.groundVector = {0, 1};
    p->motion.newBlock = this;
    sqrDistance = d2;
    return true;
}

// playerIsAbove carries over from an earlier call, so a ball is tested only after its lowest point
// was seen at or above the strip's bottom. Unlike the hurt query, a hit must also beat the
// incoming sqrDistance, so the nearest block wins.
bool spikes::checkPlayerCollisions(float& sqrDistance) {
    game::player* p = ball();
    if (!p) return false;
    const float r = p->radius;
    const platform::Vec2 at = p->motion.pos;
    if (playerIsAbove && at.y < topY + r && at.x > leftX - r && at.x < rightX + r) {
        const platform::Vec2 q = closestPoint(at);
        const platform::Vec2 diff = at - q;
        const float d2 = glm::dot(diff, diff);
        if (d2 >= p->shape.radiusSqr || d2 >= sqrDistance) return false;
        p->motion.contact = q;
        p->motion.groundVector = {0, 1};
        p->motion.newBlock = this;
        sqrDistance = d2;
        return true;
    }
    // Reached only when no distance test ran; the returns above leave the flag set.
    playerIsAbove = at.y >= botY + r;
    return false;
}

void spikes::traceState(nlohmann::json& out) const {
    out["length"] = halfScale.x * 2;
    // Recovered from the direction, so a part's side 2 is traced as 1.
    out["side"] = evilVector.y < 0 ? 1 : 0;
    out["cut"] = cutIndex;
}

namespace {
// The atlas entries outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(spikes::textureWidth, spikes::_textureHeightSpikes,
                                                                     spikes::spikesDefinition, spikes::spikesSteps);
}  // namespace

}  // namespace game
