/*
 * Lays out a trail of coins and draws it as one mesh with a fixed number of quads, one per coin
 * slot. A trail is placed either along a curve from the level data or along a cannon's shot; both
 * ways fill the coin slots and end in finishLayout. After that, Evaluate steps the coins against
 * the player, reports pickups to the collector and rewrites the quads. The atlas entries, the
 * collision radii and the current spin image are shared by all trails, and awake must have sized
 * the buffers before a trail can hold coins.
 */
#include "objects/coinCol.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "course/courseLinks.hpp"
#include "course/partRecords.hpp"
#include "objects/coinLayout.hpp"
#include "objects/collectTypes.hpp"
#include "platform/GameObject.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"

namespace game {
namespace {
constexpr int coinIndex = static_cast<int>(collectType::coin);
constexpr int bigCoinIndex = static_cast<int>(collectType::bigCoin);
// Coins are drawn at half their atlas size; they collide at 70 % of that.
constexpr float kDrawScale = 0.5f;
constexpr float kCollisionShare = 0.7f;
constexpr float kExtentMargin = 0.002f;
}  // namespace

coinCol::coinCol() = default;
coinCol::~coinCol() = default;

void coinCol::createStaticValues() {
    // The images are shared, so only the first trail loads them. Their order matters: entries 0 to
    // 24 are the small coin and 25 to 49 the big one, which lets placeQuad reach the big image by
    // adding imageCount.
    if (!defs.empty()) return;
    packerSpriteDef::setFileName(collectAtlasName, kPixelsPerUnit);
    imageCount = 25;
    defs.reserve(kDefCount);
    for (int i = 0; i < imageCount; ++i) defs.emplace_back("item_coins" + std::to_string(i));
    for (int i = 0; i < imageCount; ++i) defs.emplace_back("item_bigcoins" + std::to_string(i));
    radien.fill(0);
    // Both shares together make the collision radius 0.35 of the atlas radius: 0.7 * 0.5.
    radien[coinIndex] = defs[0].radius * kCollisionShare * kDrawScale;
    radien[bigCoinIndex] = defs[static_cast<size_t>(imageCount)].radius * kCollisionShare * kDrawScale;
    course::partSizes::averageCoinRadius = getAverageRadius();
}

// Moves every trail's coins on by one image, since the index is shared; calling it once per trail
// would make the spin faster the more trails there are. After image 24 it starts again at 0.
void coinCol::increment() {
    ++currentImage;
    if (currentImage >= imageCount) currentImage = 0;
}

void coinCol::awake() {
    tangs.fill({0, 0});
    bObject::awake();
    createStaticValues();
    init(maxCount);
}

void coinCol::init(int inCount) {
    // The upper limit also protects layOut, whose params array has kMaxCount entries: a trail's
    // count is later held to the number of quads made here.
    inCount = std::clamp(inCount, 0, kMaxCount);
    count = inCount;
    mesh = std::make_shared<platform::Mesh>();
    if (auto* mr = gameObject().getComponent<platform::MeshRenderer>()) mr->mesh = mesh;

    const auto n = static_cast<size_t>(inCount);
    vertices.assign(n * 4, platform::Vec3(0));
    uv.assign(n * 4, platform::Vec2(0));
    // Indices are 16 bits wide, so at four vertices per coin the mesh can address at most 16384
    // coins.
    std::vector<uint16_t> triangles(n * 6);
    for (int j = 0; j < inCount; ++j) {
        collectObj& c = collectObjs[static_cast<size_t>(j)];
        c = collectObj(collectType::coin, 0.5f, 0.1f * float(j), {0, 0});
        c.shrinkOnSelect = false;
        const float x = c._pos.x, y = c._pos.y, r = c.radius;
        const size_t v = static_cast<size_t>(j) * 4;
        // Corner order is lower left, lower right, upper left, upper right. The triangles are
        // built for this order once and not touched again, so placeQuad has to write its corners
        // in the same order.
        vertices[v + 0] = {x - r, y - r, 0};
        vertices[v + 1] = {x + r, y - r, 0};
        vertices[v + 2] = {x - r, y + r, 0};
        vertices[v + 3] = {x + r, y + r, 0};
        uv[v + 0] = {0, 0};
        uv[v + 1] = {1, 0};
        uv[v + 2] = {0, 1};
        uv[v + 3] = {1, 1};
        const auto b = static_cast<uint16_t>(v);
        // Both triangles run clockwise. Slot 2 starts at vertex 8 and gets 8, 10, 9 and 10, 11, 9.
        const uint16_t tri[6] = {0, 2, 1, 2, 3, 1};
        for (size_t i = 0; i < 6; ++i) triangles[static_cast<size_t>(j) * 6 + i] = static_cast<uint16_t>(b + tri[i]);
    }
    mesh->setVertices(vertices);
    mesh->setUVs(uv);
    mesh->setTriangles(triangles);
}

void coinCol::enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) {
    const auto* part = dynamic_cast<const course::coinColPart*>(&inPart);
    // A cannon's trail is laid out by the cannon itself (enable(cannon)).
    if (part && !part->fromCannon) layOut(*part, inGlobalPos);
    if (count > 0) {
        const collectObj& first = collectObjs[0];
        const collectObj& last = collectObjs[static_cast<size_t>(count - 1)];
        // Takes the sides from the two end coins, which relies on the trail running from left to
        // right.
        leftX = first._pos.x - first.radius;
        rightX = last._pos.x + last.radius;
    }
    finishLayout();
}

void coinCol::layOut(const course::coinColPart& part, platform::Vec2 inGlobalPos) {
    // The level data has 2 to 5 control points; anything else is clamped to
    // what the four tangs hold and what the record carries.
    const int further = std::min({part.cvCount - 1, static_cast<int>(part.cvs.size()), 4});
    coinCurve curve;
    curve.start = inGlobalPos;
    // cvCount includes the start point, so three control points give further = 2 and a curve count
    // of 3. With no further point the curve still gets one tang, equal to the start, and shrinks
    // to a point.
    curve.cvCount = std::max(further, 1) + 1;
    tangs.fill(inGlobalPos);
    for (int i = 0; i < further; ++i) {
        const platform::Vec2 cv = part.cvs[static_cast<size_t>(i)];
        // The piece's stretch applies to x only.
        tangs[static_cast<size_t>(i)] = {inGlobalPos.x + part.piecesPositionStretch * (cv.x - part.pos.x),
                                         inGlobalPos.y + (cv.y - part.pos.y)};
    }
    curve.tangs = tangs;
    const platform::Vec2 end = curve.end();

    // A negative count becomes 0, and a large one stops at the quads the mesh really has.
    count = std::clamp(part.count, 0, std::min(maxCount, static_cast<int>(vertices.size() / 4)));
    // The object stands midway between the curve's ends; placeQuad subtracts this point, so it
    // must be set before the quads are written.
    transformPos = (inGlobalPos + end) * 0.5f;
    pos = transformPos;
    transform().setPosition2D(transformPos.x, transformPos.y);

    std::array<float, kMaxCount> params{};
    coinParameters(count, part.simpleSpacing, part.hasBigCoin, params);
    const int middle = count / 2;
    topY = -1;
    botY = 100000;
    const float bigRadius = radien[bigCoinIndex];
    for (int j = 0; j < count; ++j) {
        const platform::Vec2 p = curve.at(params[static_cast<size_t>(j)]);
        // A value of 2 makes every coin big, 1 only the middle one: index 2 for a count of 4 or 5.
        const bool big = part.hasBigCoin == 2 || (part.hasBigCoin == 1 && j == middle);
        collectObj& c = collectObjs[static_cast<size_t>(j)];
        c.type = big ? collectType::bigCoin : collectType::coin;
        // Slots are reused from the last placement, so status, radius and scale are all set anew.
        c.status = collectStatus::there;
        c.setPos(p);
        c.radius = c.originRadius = radien[static_cast<int>(c.type)];
        c.scale = 1;
        // Height is gathered over all the coins because a curve may peak between its ends. The big
        // radius is used for small coins too, which leaves them some spare room.
        topY = std::max(topY, p.y + bigRadius + kExtentMargin);
        botY = std::min(botY, p.y - bigRadius - kExtentMargin);
    }
}

void coinCol::enable(const course::courseCannon& currentCannon) {
    count = std::min(maxCount, static_cast<int>(vertices.size() / 4));
    // Leaves early because the last coin would otherwise be read at index -1.
    if (count == 0) return;
    for (int j = 0; j < count; ++j) {
        collectObj& c = collectObjs[static_cast<size_t>(j)];
        c.type = j == count - 1 ? collectType::bigCoin : collectType::coin;
        c.status = collectStatus::there;
        // The first coin sits 0.135 s into the shot and the rest follow every 0.035 s, so they lie
        // evenly in time, not in distance.
        c.setPos(currentCannon.getShootPos(0.1f + 0.035f * float(j + 1)));
        c.radius = c.originRadius = radien[static_cast<int>(c.type)];
        c.scale = 1;
    }
    const collectObj& first = collectObjs[0];
    const collectObj& last = collectObjs[static_cast<size_t>(count - 1)];
    transformPos = (first._pos + last._pos) * 0.5f;
    pos = transformPos;
    transform().setPosition2D(transformPos.x, transformPos.y);
    leftX = first._pos.x - first.radius;
    rightX = last._pos.x + last.radius;
    // Takes the first coin as the lowest and the last as the highest, which holds while the shot
    // rises. Under the cannon's 12 units/s upward and gravity -10 the apex comes at 1.2 s, so up
    // to 31 coins fit before it.
    botY = first._pos.y - 1.5f * first.radius - kExtentMargin;
    topY = last._pos.y + last.radius + kExtentMargin;
    finishLayout();
}

void coinCol::finishLayout() {
    // Lays the quads out without reaching for anyone: a "dead" player at the
    // origin starts no flight, so a coin near (0, 0) is not collected here.
    Evaluate({0, 0}, 0, 0, false, true, nullptr);
    // Slots past the count may still show coins of a longer earlier trail. Evaluate has already
    // handed the mesh its vertices, so they are handed over again after this.
    for (int j = count; j < static_cast<int>(vertices.size() / 4); ++j) collapseQuad(j, belowZero);
    handToMesh();
    if (mesh) mesh->recalculateBounds();
}

void coinCol::disable() {
    bObject::disable();
    // Only the drawing is emptied; the coin slots and the count stay, and a later Evaluate would
    // draw the coins that are not gone again.
    for (int j = 0; j < static_cast<int>(vertices.size() / 4); ++j) collapseQuad(j, platform::Vec3(0));
    handToMesh();
}

// Returns false whatever happens; a pickup is made known only through `to`, and with a null `to`
// it goes unreported.
bool coinCol::Evaluate(platform::Vec2 inPos, float inPlayerRadius, float inCollectRadius, bool inMagnet,
                       bool playerIsDead, collector* to) {
    const float dt = platform::Time::deltaTime();
    for (int j = 0; j < count; ++j) {
        collectObj& c = collectObjs[static_cast<size_t>(j)];
        if (c.status == collectStatus::gone) continue;
        c.step(inPos, inPlayerRadius, inCollectRadius, inMagnet, playerIsDead, dt);
        if (c.status == collectStatus::justCollected) {
            collapseQuad(j, platform::Vec3(0));
            if (to) to->collectItem(c.type == collectType::coin ? collectType::coin : collectType::bigCoin);
        }
        if (c.status != collectStatus::gone) placeQuad(j);
    }
    // One upload after the loop covers all the coins moved in this call.
    handToMesh();
    return false;
}

void coinCol::placeQuad(int slot) {
    const collectObj& c = collectObjs[static_cast<size_t>(slot)];
    const int image = c.type == collectType::coin ? currentImage : currentImage + imageCount;
    if (image < 0 || image >= static_cast<int>(defs.size())) return;
    const packerSpriteDef& d = defs[static_cast<size_t>(image)];
    // Vertices are relative to the object: a coin at x 12 in a trail centred on 10 is drawn around
    // 2.
    const platform::Vec2 at = c._pos - transformPos;
    const float s = c.scale * kDrawScale;
    const size_t v = static_cast<size_t>(slot) * 4;
    for (size_t m = 0; m < 4; ++m) {
        const platform::Vec2 corner = at + d.positions[m] * s;
        vertices[v + m] = {corner.x, corner.y, 0};
        uv[v + m] = d.uvs[m];
    }
}

// Four corners on one point give triangles without area, so the slot draws nothing while the index
// list stays as it is.
void coinCol::collapseQuad(int slot, platform::Vec3 at) {
    const size_t v = static_cast<size_t>(slot) * 4;
    for (size_t m = 0; m < 4; ++m) vertices[v + m] = at;
}

void coinCol::handToMesh() {
    if (!mesh) return;
    mesh->setVertices(vertices);
    mesh->setUVs(uv);
}

// Counts only coins still lying there; one that was just collected is already left out.
int coinCol::coinsLeft() const {
    int n = 0;
    for (int j = 0; j < count; ++j)
        if (collectObjs[static_cast<size_t>(j)].status == collectStatus::there) ++n;
    return n;
}

void coinCol::traceState(nlohmann::json& out) const {
    out["coins"] = count;
    out["left"] = coinsLeft();
}

namespace {
// The coins' atlas entries and the spin image they share outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset =
    platform::restoreOnReset(coinCol::defs, coinCol::radien, coinCol::imageCount, coinCol::currentImage);
}  // namespace

}  // namespace game
