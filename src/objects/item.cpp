#include "objects/item.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "course/partRecords.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Random.hpp"
#include "platform/Renderer.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"

namespace game {
namespace {

constexpr size_t idx(collectType t) { return static_cast<size_t>(t); }

bool isStatusPowerUp(collectType t) {
    return t == collectType::magnet || t == collectType::copter || t == collectType::metal;
}

// The bounding box reaches a little past the picture vertically.
constexpr float kExtentMargin = 0.002f;

}  // namespace

item::item() = default;
item::~item() = default;

void item::createStaticValues() {
    if (!defs[0].empty()) return;
    float largest = 0;
    for (int t = 0; t < collectTypeCount; ++t) {
        packerSpriteDef::setFileName(itemAtlasName, itemPixelsPerUnit);
        const std::string prefix(itemImageNames[size_t(t)]);
        // The frames are the prefix followed by 0, 1, 2 ... up to the first
        // gap; other images that merely share the prefix are not frames.
        int found = 0;
        while (found < maxImageCount && packerSpriteDef::hasImage(prefix + std::to_string(found))) ++found;
        // Without images of its own the kind still gets one (stand-in) picture,
        // so its radius and animation have something to read.
        if (found == 0)
            platform::Log::error(std::string(itemAtlasName) + " has no frames " + prefix + "0, " + prefix +
                                 "1, ... for the item kind " + prefix);
        const int n = std::max(found, 1);
        auto& list = defs[size_t(t)];
        list.reserve(size_t(n));
        for (int k = 0; k < n; ++k) list.emplace_back(prefix + std::to_string(k));
        radien[size_t(t)] = list[0].radius;
        halfSizes[size_t(t)] = {list[0].radius, list[0].radius};
        course::partSizes::itemRadius[t] = radien[size_t(t)];
        largest = std::max(largest, radien[size_t(t)]);
    }
    course::partSizes::itemHalfLength = largest;
}

int item::imageCountOf(collectType t) { return std::min(imageCounts[idx(t)], static_cast<int>(defs[idx(t)].size())); }

void item::shuffleTypeList() {
    nextTypeIndex = 0;
    shuffledTypeList = {collectType::magnet, collectType::metal, collectType::copter};
    for (int i = 0; i < shuffledTypeListLength; ++i)
        std::swap(shuffledTypeList[size_t(i)],
                  shuffledTypeList[size_t(platform::Random::range(0, shuffledTypeListLength))]);
    // A new bag never starts with the power-up shown last.
    if (shuffledTypeList[0] == lastStatusTypeCreated) {
        shuffledTypeList[0] = shuffledTypeList[shuffledTypeListLength - 1];
        shuffledTypeList[shuffledTypeListLength - 1] = lastStatusTypeCreated;
    }
}

void item::awake() {
    bObject::awake();
    linkPlayer(player);
    if (!shuffledTypeListCreated) {
        shuffledTypeListCreated = true;
        shuffleTypeList();
    }
    createStaticValues();
    init();
}

void item::init() {
    mesh = std::make_shared<platform::Mesh>();
    if (auto* mr = gameObject().getComponent<platform::MeshRenderer>()) mr->mesh = mesh;
    const packerSpriteDef& giant = defs[idx(collectType::giantCoin)][0];
    for (size_t m = 0; m < 4; ++m) {
        const platform::Vec2 c = giant.positions[m] * spriteScaleGiant;
        vertices[m] = {c.x, c.y, 0};
        uv[m] = giant.uvs[m];
    }
    const uint16_t triangles[6] = {0, 2, 1, 2, 3, 1};
    mesh->setVertices(vertices);
    mesh->setUVs(uv);
    mesh->setTriangles(triangles);
    mesh->recalculateBounds();
}

bool item::checkIfShallBeAdded(const course::abstractPart& inPart) {
    const auto* part = dynamic_cast<const course::itemPart*>(&inPart);
    game::player* p = ball();
    if (!part) return true;
    // One draw among the part's kinds decides, and enable places that same kind:
    // a part listing a coin and a power-up cannot pass on a coin and then ask
    // for a power-up.
    drawnType = part->type();
    drawnFor = part;
    if (!p) return true;
    if (drawnType == collectType::metal && p->powerUp.metalPower) return false;
    if (isStatusPowerUp(drawnType) && p->status != playerStatus::normal) return false;
    return true;
}

collectType item::chooseType(collectType asked, collectType firstListed) {
    if (asked != collectType::magnet) return firstListed;
    // A power-up request: a heart while hearts are missing, else the next power-up.
    game::player* p = ball();
    if (p && p->health < 3) return collectType::heart;
    if (p && p->type == playerType::playerC)
        return lastStatusTypeCreated == collectType::copter ? collectType::magnet : collectType::copter;
    // An empty bag is refilled when the next power-up is asked for rather than
    // right after its last one is taken: by then that one has been shown, so
    // the new bag cannot start with it and no power-up comes twice in a row.
    if (nextTypeIndex >= shuffledTypeListLength) shuffleTypeList();
    return shuffledTypeList[size_t(nextTypeIndex++)];
}

void item::enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) {
    pos = inGlobalPos;
    collectType t = collectType::coin;
    if (const auto* part = dynamic_cast<const course::itemPart*>(&inPart)) {
        const collectType drawn = part == drawnFor ? drawnType : part->type();
        t = chooseType(drawn, part->types[0]);
    }
    drawnFor = nullptr;
    spriteScale = t == collectType::giantCoin ? spriteScaleGiant : spriteScaleDefault;

    radius = radien[idx(t)];
    halfSize = halfSizes[idx(t)];
    obj = collectObj(t, radius, 0, pos, player);
    transform().setPosition2D(obj.pos().x, obj.pos().y);
    transform().setLocalScale({obj.scale, obj.scale, obj.scale});
    leftX = pos.x - halfSize.x;
    rightX = pos.x + halfSize.x;
    topY = pos.y + halfSize.y + kExtentMargin;
    botY = pos.y - halfSize.y - kExtentMargin;
    currentImage = 0;
    vertices.fill(platform::Vec3(0));
    handToMesh();
}

void item::show() {
    // A "dead" player starts no flight: this only lays out the first image.
    Evaluate(pos, 1, false, true, nullptr);
    bObject::show();
    if (isStatusPowerUp(obj.type)) lastStatusTypeCreated = obj.type;
}

collectStatus item::Evaluate(platform::Vec2 inPos, float inRadius, bool inMagnet, bool playerIsDead, collector* to) {
    // The magnet pulls only coins.
    const bool pulled = inMagnet && (obj.type == collectType::bigCoin || obj.type == collectType::coin);
    obj.step(inPos, inRadius, pulled ? magnetCollectRadius : inRadius, pulled, playerIsDead,
             platform::Time::deltaTime());

    if (obj.status == collectStatus::justCollected) {
        bObject::disable();  // vanishes at once
        if (to) to->collectItem(obj.type);
    } else {
        transform().setPosition2D(obj.pos().x, obj.pos().y);
        transform().setLocalScale({obj.scale, obj.scale, obj.scale});
        // Metal power begins with the flight, so nothing hurts the ball meanwhile.
        if (obj.status == collectStatus::startedTeleporting && obj.type == collectType::metal)
            if (game::player* p = ball()) p->powerUp.metalPower = true;
    }
    if (obj.status == collectStatus::gone) return collectStatus::gone;

    const int count = imageCountOf(obj.type);
    if (++currentImage >= count) currentImage = 0;
    const packerSpriteDef& d = defs[idx(obj.type)][size_t(currentImage)];
    for (size_t m = 0; m < 4; ++m) {
        const platform::Vec2 c = d.positions[m] * spriteScale;
        vertices[m] = {c.x, c.y, 0};
        uv[m] = d.uvs[m];
    }
    handToMesh();
    return obj.status;
}

void item::handToMesh() {
    if (!mesh) return;
    mesh->setVertices(vertices);
    mesh->setUVs(uv);
}

void item::traceState(nlohmann::json& out) const {
    out["type"] = static_cast<int>(obj.type);
    out["status"] = static_cast<int>(obj.status);
}

namespace {
// The item bag and the kinds' atlas entries outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset =
    platform::restoreOnReset(item::shuffledTypeList, item::lastStatusTypeCreated, item::nextTypeIndex,
                             item::shuffledTypeListCreated, item::defs, item::radien, item::halfSizes);
}  // namespace

}  // namespace game
