#include "sprites/hills.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"

namespace game {

namespace {
// Neighbours overlap by about a picture pixel so no seam of sky shows between them.
constexpr float kOverlapPixels = 1.5f;
// The row starts this far (in world units) left of the widest view.
constexpr float kLeftMargin = 0.5f;
// The camera zooms out no farther than this z; the row is kept wide enough for
// that view, so zooming out never uncovers its ends.
constexpr float kFarthestCameraZ = -3.5f;
}  // namespace

namespace {
/// Triangles of `quads` quads of four corners each.
template <size_t Quads>
std::array<uint16_t, Quads * 6> quadTriangles() {
    std::array<uint16_t, Quads * 6> triangles{};
    for (size_t q = 0; q < Quads; ++q) {
        const auto b = uint16_t(q * 4);
        const uint16_t quad[6] = {
            b, uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 1)};
        std::copy(std::begin(quad), std::end(quad), triangles.begin() + ptrdiff_t(q * 6));
    }
    return triangles;
}
}  // namespace

void hills::awake() {
    packerSpriteDef::setFileName(atlasName, kPixelsPerUnit);
    for (int i = 0; i < kPictures; ++i) pictures[size_t(i)] = packerSpriteDef("hill" + std::to_string(i));
    auto* renderer = gameObject().getComponent<platform::MeshRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<platform::MeshRenderer>();
    mesh = renderer->mesh;
    // The opaque parts go to the child "hillsBase" when the scene made one, else
    // into this object's own mesh with the rest.
    platform::Transform* baseObject = transform().find("hillsBase");
    auto* baseRenderer = baseObject ? baseObject->gameObject().getComponent<platform::MeshRenderer>() : nullptr;
    baseMesh = baseRenderer ? baseRenderer->mesh : nullptr;
    baseRenderer_ = baseRenderer;
    // Sized once; later steps only rewrite corners and uvs.
    if (baseMesh) {
        mesh->setVertices(std::span(vertices).first(kHills * 4));
        mesh->setUVs(std::span(uv).first(kHills * 4));
        mesh->setTriangles(quadTriangles<kHills>());
        baseMesh->setVertices(std::span(vertices).subspan(kHills * 4));
        baseMesh->setUVs(std::span(uv).subspan(kHills * 4));
        baseMesh->setTriangles(quadTriangles<kHills * 2>());
    } else {
        mesh->setVertices(vertices);
        mesh->setUVs(uv);
        mesh->setTriangles(quadTriangles<kHills * 3>());
    }
}

void hills::start() { cameraFollow = scene().find<course::courseCamera>(); }

void hills::startLevel() {
    built = false;
    pickState_ = 1;
    lastPicture = 0;
}

float hills::scale() const {
    // As large as a picture of the same pixels would look at the course plane's start zoom.
    return cameraFollow ? (kZ - cameraFollow->startZ) * cameraFollow->heightFactor * 0.5f : 1.0f;
}

std::optional<float> hills::coveredBelowY() const {
    if (!built || !enabled() || !gameObject().renderer() || !gameObject().renderer()->visible()) return std::nullopt;
    if (baseRenderer_ && !baseRenderer_->visible()) return std::nullopt;
    // Pictures hang from y = 0 (their pivot): the lowest top of their opaque rows.
    const float s = scale();
    float y = 1e30f;
    for (const packerSpriteDef& def : pictures) {
        const float bottom = def.positions[0].y, top = def.positions[2].y;
        y = std::min(y, (bottom + (top - bottom) * (kOpaqueRows / kPictureRows)) * s);
    }
    return y;
}

platform::Vec2 hills::viewSpan(bool widest) const {
    if (!cameraFollow) return {0, 0};
    const course::courseCamera& cam = *cameraFollow;
    const float z = widest ? std::min(cam.posZ, kFarthestCameraZ) : cam.posZ;
    const float half = cam.ratio * (kZ - z) * cam.heightFactor;
    return {cam.pos.x - half, cam.pos.x + half};
}

int hills::nextPicture() {
    // Its own small sequence (the game's random stream stays the course's), never
    // the same picture twice in a row.
    pickState_ = pickState_ * 1103515245u + 12345u;
    const int step = 1 + int((pickState_ >> 16) % uint32_t(kPictures - 1));
    lastPicture = (lastPicture + step) % kPictures;
    return lastPicture;
}

void hills::place(int hill, float left) {
    const int picture = nextPicture();
    const packerSpriteDef& def = pictures[size_t(picture)];
    const float s = scale();
    const platform::Vec3 pivot{left - def.positions[0].x * s, 0, kZ};
    platform::Vec3 corner[4];
    for (size_t c = 0; c < 4; ++c)
        corner[c] = pivot + platform::Vec3{def.positions[c].x * s, def.positions[c].y * s, 0};
    // A row of the picture at fraction f of its height from the bottom, left and right.
    auto edges = [&](float f, size_t at) {
        vertices[at] = corner[0] + (corner[2] - corner[0]) * f;
        vertices[at + 1] = corner[1] + (corner[3] - corner[1]) * f;
        uv[at] = def.uvs[0] + (def.uvs[2] - def.uvs[0]) * f;
        uv[at + 1] = def.uvs[1] + (def.uvs[3] - def.uvs[1]) * f;
    };
    const float opaqueTop = kOpaqueRows / kPictureRows;
    const float shownTop = 1 - kClearRows[size_t(picture)] / kPictureRows;
    const size_t upper = size_t(hill) * 4, lower = size_t(hill + kHills) * 4;
    edges(opaqueTop, upper);
    edges(shownTop, upper + 2);
    edges(0, lower);
    edges(opaqueTop, lower + 2);
    leftX[size_t(hill)] = corner[0].x;
    rightX[size_t(hill)] = corner[1].x;
    // The skirt: from a hair above the picture's bottom edge down out of view,
    // every corner showing the bottom row's colour.
    const size_t k = size_t(hill + 2 * kHills) * 4;
    const float top = corner[0].y + kOverlapPixels / float(kPixelsPerUnit) * s;
    vertices[k + 0] = {corner[0].x, kSkirtBottomY, kZ};
    vertices[k + 1] = {corner[1].x, kSkirtBottomY, kZ};
    vertices[k + 2] = {corner[0].x, top, kZ};
    vertices[k + 3] = {corner[1].x, top, kZ};
    uv[k + 0] = uv[k + 2] = def.uvs[0];
    uv[k + 1] = uv[k + 3] = def.uvs[1];
    last = hill;
}

void hills::layOut(float fromX) {
    const float overlap = kOverlapPixels / float(kPixelsPerUnit) * scale();
    float x = fromX;
    for (int i = 0; i < kHills; ++i) {
        place(i, x);
        x = rightX[size_t(i)] - overlap;
    }
}

void hills::upload() {
    if (baseMesh) {
        std::copy(vertices.begin(), vertices.begin() + kHills * 4, mesh->verticesMut().begin());
        std::copy(uv.begin(), uv.begin() + kHills * 4, mesh->uvsMut().begin());
        std::copy(vertices.begin() + kHills * 4, vertices.end(), baseMesh->verticesMut().begin());
        std::copy(uv.begin() + kHills * 4, uv.end(), baseMesh->uvsMut().begin());
        baseMesh->markChanged();
    } else {
        std::copy(vertices.begin(), vertices.end(), mesh->verticesMut().begin());
        std::copy(uv.begin(), uv.end(), mesh->uvsMut().begin());
    }
    mesh->markChanged();
}

void hills::lateUpdate() {
    if (!cameraFollow || !mesh) return;
    const platform::Vec2 view = viewSpan(false);
    const platform::Vec2 widest = viewSpan(true);
    const float overlap = kOverlapPixels / float(kPixelsPerUnit) * scale();
    const int first = (last + 1) % kHills;  // the row runs first, first+1, ..., last
    // A jump of the camera (a new run, a revive far away) lays the row out again.
    if (!built || leftX[size_t(first)] > view.x || rightX[size_t(last)] < view.y) {
        layOut(widest.x - kLeftMargin);
        built = true;
        upload();
        return;
    }
    bool moved = false;
    for (int n = 0; n < kHills; ++n) {
        const int i = (last + 1) % kHills;  // the leftmost
        if (rightX[size_t(i)] >= widest.x - kLeftMargin) break;
        place(i, rightX[size_t(last)] - overlap);
        moved = true;
    }
    if (moved) upload();
}

}  // namespace game
