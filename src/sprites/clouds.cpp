#include "sprites/clouds.hpp"

#include <algorithm>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Random.hpp"
#include "platform/Scene.hpp"

namespace game {

namespace {
constexpr float kNearZ = 3, kFarZ = 5.5f;  // depth range of clouds and top clouds
constexpr float kTopCloudsLowest = 10, kTopCloudsHighest = 12.5f;
constexpr float kHighLo = 0.3f, kHighHi = 0.5f, kLowLo = 0.05f, kLowHi = 0.3f;
}  // namespace

clouds::~clouds() { platform::forgetLiveInstance(_topClouds, this); }

void clouds::awake() {
    if (isTopClouds) _topClouds = this;
    player = scene().find<course::coursePlayer>();
    maxCloudsCount = kMaxClouds;
    numberOfCloudTextures = kCloudTextures;
    packerSpriteDef::setFileName(atlasName, kPixelsPerUnit);
    for (int i = 0; i < numberOfCloudTextures; ++i)
        cloudDefinitions[size_t(i)] = packerSpriteDef("cloud" + std::to_string(i));
    // The mesh is built here, not at set-up: the top clouds stay disabled until
    // the copter, and switching them on mid-run must not allocate.
    auto* renderer = gameObject().getComponent<platform::MeshRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<platform::MeshRenderer>();
    mesh = renderer->mesh;
    // Sized once, triangles included; later steps only rewrite corners and uvs.
    mesh->setVertices(vertices);
    mesh->setUVs(uv);
    std::array<uint16_t, kMaxClouds * 6> triangles{};
    for (int q = 0; q < kMaxClouds; ++q) {
        const auto b = uint16_t(q * 4);
        const uint16_t quad[6] = {
            b, uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 1)};
        std::copy(std::begin(quad), std::end(quad), triangles.begin() + q * 6);
    }
    mesh->setTriangles(triangles);
}

void clouds::start() { cameraFollow = scene().find<course::courseCamera>(); }

void clouds::startLevel() {
    firstBuildDone = false;
    rightEnd = 0;
    if (isTopClouds) setState(false);
}

void clouds::setState(bool onOff) {
    setEnabled(onOff);
    if (auto* r = gameObject().renderer()) {
        r->setEnabled(onOff);
        r->setVisible(onOff);
    }
}

float clouds::randomlyPlaceCloud(int cloudIndex, float projectedX) {
    if (!cameraFollow) return projectedX;  // before set-up there is no view to place against
    const course::courseCamera& cam = *cameraFollow;
    const packerSpriteDef& def = cloudDefinitions[size_t(platform::Random::range(0, numberOfCloudTextures))];
    const float a = def.positions[1].x * 0.5f;
    if (firstBuildDone && cam.rightX > projectedX - a) projectedX = cam.rightX + a;

    const float z = platform::Random::range(kNearZ, kFarZ);
    float y = 0;
    if (isClouds) {
        ++positionCounter;
        // High and low in turn, as fractions of the view's half height at that depth
        // above the resting view's centre: high ones stay clear of the frame and the
        // HUD at the top, low ones float well above the course.
        const float restY = -cam.startZ * cam.heightFactor;
        const float half = (z - cam.startZ) * cam.heightFactor;
        y = restY + half * ((positionCounter % 2 != 0) ? platform::Random::range(kHighLo, kHighHi)
                                                       : platform::Random::range(kLowLo, kLowHi));
        if (player && player->cannonShootMode) projectedX = cam.rightX + a;
    } else if (isTopClouds) {
        lowestPossibleY = kTopCloudsLowest;
        const float m = std::max(cam.pos.y + (z - cam.posZ) * cam.heightFactor, lowestPossibleY);
        y = platform::Random::range(m, std::max(m, kTopCloudsHighest));
    }
    const float depth = (z - cam.startZ) * cam.heightFactor;
    const float s = depth * 0.5f * kCloudScale;
    // Top clouds keep their bottom at the chosen height, above the view.
    if (isTopClouds) y -= def.positions[0].y * s;

    // The projected x is where the cloud would stand in the course plane; at
    // depth z it spreads away from the camera's x so it appears there.
    const platform::Vec3 p{cam.pos.x + cam.heightFactor * ((z - cam.startZ) * (projectedX - cam.pos.x)), y, z};
    for (size_t c = 0; c < 4; ++c)
        vertices[size_t(cloudIndex) * 4 + c] = p + platform::Vec3{def.positions[c].x * s, def.positions[c].y * s, 0};
    for (size_t c = 0; c < 4; ++c) uv[size_t(cloudIndex) * 4 + c] = def.uvs[c];
    rightPoints[size_t(cloudIndex)] = vertices[size_t(cloudIndex) * 4 + 3].x;
    rightEnd = projectedX + def.positions[1].x;
    return projectedX;
}

void clouds::uploadCorners() {
    std::copy(vertices.begin(), vertices.end(), mesh->verticesMut().begin());
    std::copy(uv.begin(), uv.end(), mesh->uvsMut().begin());
    mesh->markChanged();
}

void clouds::lateUpdate() {
    if (!cameraFollow || !mesh) return;
    const course::courseCamera& cam = *cameraFollow;
    if (!firstBuildDone) {
        projectedAverageDistance = (cam.rightX - cam.leftX) / 4;
        mostRightCloud = cam.leftX;
        for (int i = 0; i < maxCloudsCount; ++i)
            mostRightCloud = randomlyPlaceCloud(i, mostRightCloud + projectedAverageDistance);
        uploadCorners();
        firstBuildDone = true;
        return;
    }
    bool moved = false;
    for (int i = 0; i < maxCloudsCount; ++i) {
        const float z = vertices[size_t(i) * 4].z;
        const float leftEdgeAtDepth = cam.pos.x - cam.ratio * ((z - cam.posZ) * cam.heightFactor);
        if (rightPoints[size_t(i)] < leftEdgeAtDepth) {
            const float from = std::max(std::max(rightEnd, mostRightCloud + projectedAverageDistance), cam.rightX);
            mostRightCloud = randomlyPlaceCloud(i, from);
            moved = true;
        }
    }
    if (moved) uploadCorners();
}

}  // namespace game
