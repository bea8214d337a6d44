#include "sprites/background.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "sprites/hills.hpp"

namespace game {

namespace {
// One texture repeat spans 2000 px of a 640 px tall reference screen at the
// quad's resting distance (the tile is 1024 logical px): a high camera, all sky,
// sees little more than one repeat, so the tile does not show as a grid.
constexpr float kRepeatsPerHeight = 640.0f / 2000.0f;
constexpr uint16_t kTriangles[6] = {0, 2, 1, 2, 3, 1};
}  // namespace

void background::awake() {
    cameraFollow = scene().find<course::courseCamera>();
    hillRow = scene().find<hills>();
}

void background::start() {
    auto* renderer = gameObject().getComponent<platform::MeshRenderer>();
    mesh = renderer ? renderer->mesh : std::make_shared<platform::Mesh>();
    ratio = float(platform::Screen::width()) / float(platform::Screen::height());
    vertices = {platform::Vec3{-ratio, -1, 0}, {ratio, -1, 0}, {-ratio, 1, 0}, {ratio, 1, 0}};
    uv = {platform::Vec2{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const platform::Vec3 normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->setVertices(vertices);
    mesh->setUVs(uv);
    mesh->setNormals(normals);
    mesh->setTriangles(kTriangles);
    mesh->markChanged();

    startZ = transform().position().z;
    const float camStartZ = cameraFollow ? cameraFollow->startZ : 0;
    const float hf = cameraFollow ? cameraFollow->heightFactor : platform::Camera::kHeightFactor;
    const float depth = (startZ - camStartZ) * hf;
    // A quad at the camera's resting depth has no sensible repeat: keep 1 per unit.
    uvScaleFactorU = depth > 0 ? 1 / depth * kRepeatsPerHeight : 1;
    uvScaleFactorV = uvScaleFactorU;
}

void background::lateUpdate() {
    if (!cameraFollow || !mesh) return;
    const course::courseCamera& cam = *cameraFollow;
    const float d = (startZ - cam.posZ) * cam.heightFactor;
    transform().setPosition({cam.pos.x, cam.pos.y, startZ});

    const float w = d * (ratio - cam.boundBorderWidth);
    const float h = d * (1 - cam.boundBorderHeight);
    // The sky under the hills' opaque rows never shows: the quad ends at their
    // line, carried from the hills' depth to this one through the view.
    float bottom = -h;
    if (const auto covered = hillRow ? hillRow->coveredBelowY() : std::nullopt) {
        const float depth = (hills::kZ - cam.posZ) * cam.heightFactor;
        if (depth > 0) bottom = std::clamp((*covered - cam.pos.y) / depth * d, -h, h);
    }
    vertices = {platform::Vec3{-w, bottom, 0}, {w, bottom, 0}, {-w, h, 0}, {w, h, 0}};

    leftU = (cam.pos.x - w) * uvScaleFactorU;
    rightU = (cam.pos.x + w) * uvScaleFactorU;
    botV = (cam.pos.y + bottom) * uvScaleFactorV;
    topV = (cam.pos.y + h) * uvScaleFactorV;
    // The texture repeats: re-base u so it stays small and precise far along the course.
    const float shift = std::floor(leftU);
    leftU -= shift;
    rightU -= shift;
    uv = {platform::Vec2{leftU, botV}, {rightU, botV}, {leftU, topV}, {rightU, topV}};

    auto& mv = mesh->verticesMut();
    auto& mu = mesh->uvsMut();
    for (size_t i = 0; i < 4; ++i) {
        mv[i] = vertices[i];
        mu[i] = uv[i];
    }
    mesh->markChanged();
}

}  // namespace game
