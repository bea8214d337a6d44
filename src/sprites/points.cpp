/*
 * Draws a whole number as textured quads in one mesh and can move it towards a new value in steps.
 * awake() prepares images, pop curve and mesh, then StartFunction() measures the digits and lays
 * out the first row. After that a value passes from targetPoints to currentPoints, is split into
 * currentDigits and reaches the mesh through updateDigitGeometry(), which update() also drives
 * while counting. The mesh exists only after awake(), so an immediate value must wait for
 * creation.
 */
#include "sprites/points.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"

namespace game {
namespace {

constexpr const char* kAtlas = "player_json";
constexpr int32_t kPixelsPerUnit = 320;
constexpr int32_t kDot = 10;
/// The counting and pop clocks advance a fixed 16 ms per frame step.
constexpr float kStep = 0.016f;

}  // namespace

void points::awake() {
    packerSpriteDef::setFileName(kAtlas, kPixelsPerUnit);
    // Differs from the starting value 0, so even a first 0 is split and laid out.
    lastSetPoints = -1;
    for (int32_t d = 0; d < 10; ++d) defs[size_t(d)] = packerSpriteDef(std::to_string(d));
    defs[kDot] = packerSpriteDef("dot");
    halfWidthsAutoScaled.fill(0);
    halfHeightsAutoScaled.fill(0);
    if (!measureSpriteName.empty()) measureDef = packerSpriteDef(measureSpriteName);

    popUpCurve =
        platform::AnimationCurve{{0, 1}, {0.09f, 1.5f}, {0.18f, 0.9f}, {0.26f, 1.05f}, {0.34f, 0.95f}, {0.36f, 1}};
    popUpCurve.smoothTangents(0, 0);
    popUpCurve.smoothTangents(popUpCurve.length() - 1, 0);
    popUpMiddleFrame = 0.09f;
    topTime = 0.04f;
    digitTs.fill(-1);
    currentDigits.fill(0);
    displayedDigits.fill(9);

    renderer_ = gameObject().getComponent<platform::MeshRenderer>();
    if (!renderer_) renderer_ = &gameObject().addComponent<platform::MeshRenderer>();
    mesh_ = std::make_shared<platform::Mesh>();
    renderer_->mesh = mesh_;
    if (!renderer_->material) {
        renderer_->material = std::make_shared<platform::Material>(platform::Resources::texture(kAtlas));
        renderer_->material->name = kAtlas;
    }
    // Room for the longest number once, so no later rebuild allocates.
    constexpr size_t corners = size_t(maxQuadCount) * 4;
    // Ten digits, three dots and the label make 14 quads: 56 corners and 84 indices.
    vertices.reserve(corners);
    uv.reserve(corners);
    triangles_.reserve(size_t(maxQuadCount) * 6);
    mesh_->verticesMut().reserve(corners);
    mesh_->uvsMut().reserve(corners);
    mesh_->trianglesMut().reserve(size_t(maxQuadCount) * 6);

    StartFunction();
}

void points::StartFunction() {
    biggestHalfWidth = 0;
    biggestHalfHeight = 0;
    for (size_t d = 0; d < 10; ++d) {
        halfWidths[d] = defs[d].bounds.size.x * 0.5f;
        halfHeights[d] = defs[d].bounds.size.y * 0.5f;
        biggestHalfWidth = std::max(biggestHalfWidth, halfWidths[d]);
        biggestHalfHeight = std::max(biggestHalfHeight, halfHeights[d]);
    }
    halfWidthDot = defs[kDot].bounds.size.x * 0.5f;
    halfHeightDot = defs[kDot].bounds.size.y * 0.5f;
    offsetDot = defs[kDot].bounds.center;
    // The pitch is the widest digit's full width, so a narrow digit does not shift its neighbours.
    padding = 2 * biggestHalfWidth;
    dotPadding = 0.75f * halfWidthDot;
    if (scaleToCamera) adaptToCamera();
    currentDigitCount = hideZeros ? 0 : maxDigitCount;
    // Matches no digit count, so the call below builds the mesh even for an empty row.
    lastFilledMeshDigitCount = -1;
    updateDigitGeometry();
}

// Scales the offset from the camera sideways and sizes the display by its depth, divided by the
// parent's scale because the result is a local scale. It starts from the present position, so a
// second run widens again: with a factor of 0.9, an x offset of 2 becomes 1.8, then 1.62.
void points::adaptToCamera() {
    course::courseCamera* cam = scene().find<course::courseCamera>();
    if (!cam) {
        platform::Log::error("points " + gameObject().name() + ": no game camera to fit to");
        return;
    }
    cam->ensureView();
    platform::Transform& t = transform();
    const platform::Vec3 camPos = cam->eyePosition();
    const platform::Vec3 r = t.position() - camPos;
    t.setPosition(camPos + platform::Vec3(r.x * cam->deviceWidnessFactor, r.y, r.z));
    float parentScale = t.parent() ? t.parent()->lossyScale().x : 1.0f;
    if (parentScale == 0) parentScale = 1;
    const float s = r.z * cam->heightFactor * 0.5f * 0.75f / parentScale;
    t.setLocalScale({s, s, s});
}

// An immediate value makes current and target equal, so the update() call counts nothing, but it
// does advance running pops by one extra step.
void points::setPoints(int64_t count, bool immediately) {
    count = std::max<int64_t>(count, 0);
    targetPoints = count;
    if (immediately) {
        currentPoints = count;
        updateCurrentDigits();
        update();
    }
}

void points::addPoints(int64_t count) { targetPoints += count; }

void points::updateCurrentDigits() {
    if (currentPoints == lastSetPoints) return;
    // Written directly by other code too: never show a negative value.
    int64_t rest = std::max<int64_t>(currentPoints, 0);
    int32_t n = 0;
    // Ones come first: 1203 gives 3, 0, 2, 1. The body runs at least once so that 0 shows one
    // digit; beyond ten digits only the lowest ten are kept.
    do {
        currentDigits[size_t(n++)] = int32_t(rest % 10);
        rest /= 10;
    } while (rest > 0 && n < maxDigitCount);
    currentDigitCount = n;
    updateDigitGeometry();
    lastSetPoints = currentPoints;
}

// With maxLetterSize 5, eight digits are drawn at 5 / 8 = 0.625 of full size.
float points::letterScale() const {
    return currentDigitCount > maxLetterSize ? float(maxLetterSize) / float(currentDigitCount) : 1.0f;
}

void points::setQuadUVs(int32_t slot, const packerSpriteDef& def) {
    std::copy(def.uvs.begin(), def.uvs.end(), uv.begin() + slot * 4);
}

// Sizes digit i by f around its slot centre, in the same corner order as the texture coordinates.
// Only the local array changes; the caller has to pass it to the mesh.
void points::layDigitCorners(int32_t i, float f) {
    const platform::Vec3 c = letterOffsets[size_t(digitSlot(i))];
    const float w = halfWidthsAutoScaled[size_t(i)] * f, h = halfHeightsAutoScaled[size_t(i)] * f;
    auto* v = vertices.data() + digitSlot(i) * 4;
    v[0] = c + platform::Vec3(-w, -h, 0);
    v[1] = c + platform::Vec3(w, -h, 0);
    v[2] = c + platform::Vec3(-w, h, 0);
    v[3] = c + platform::Vec3(w, h, 0);
}

void points::updateDigitGeometry() {
    const float s = letterScale();
    halfWidthDotAutoScaled = halfWidthDot * s;
    halfHeightDotAutoScaled = halfHeightDot * s;
    for (int32_t i = 0; i < currentDigitCount; ++i) {
        const size_t d = size_t(std::clamp(currentDigits[size_t(i)], 0, 9));
        halfWidthsAutoScaled[size_t(i)] = halfWidths[d] * s;
        halfHeightsAutoScaled[size_t(i)] = halfHeights[d] * s;
    }

    bool cornersChanged = false;
    if (currentDigitCount != lastFilledMeshDigitCount) {
        mesh_->clear();
        // No dot leads the number: three digits give 2 / 3 = 0 dots, four give 1, seven give 2.
        dotCount = addDot && currentDigitCount > 0 ? (currentDigitCount - 1) / 3 : 0;
        const int32_t quads = currentDigitCount + dotCount + (measure ? 1 : 0);
        vertices.assign(size_t(quads) * 4, platform::Vec3(0, 0, 0));
        uv.assign(size_t(quads) * 4, platform::Vec2(0, 0));
        triangles_.clear();
        for (int32_t q = 0; q < quads; ++q) {
            const auto b = uint16_t(4 * q);
            for (uint16_t k :
                 {uint16_t(b), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 1)})
                triangles_.push_back(k);
        }
        // Moves the ones digit right as the number grows, which keeps the leftmost digit's centre
        // at s * (biggestHalfWidth + padding) for any digit count.
        if (leftBound)
            leftBoundXOffset =
                s * (biggestHalfWidth + padding * float(currentDigitCount) + dotPadding * float(dotCount));

        for (int32_t i = 0; i < currentDigitCount; ++i) {
            const float groups = addDot ? float(i / 3) : 0.0f;
            letterOffsets[size_t(digitSlot(i))] = {leftBoundXOffset - s * padding * float(i) - s * dotPadding * groups,
                                                   0, 0};
            layDigitCorners(i, 1);
            // The texture coordinates were just zeroed; -1 equals no digit, so the loop below
            // fills every one again. With doPopUp on, a change of length therefore pops resting
            // digits too.
            displayedDigits[size_t(i)] = -1;
        }
        for (int32_t j = 0; j < dotCount; ++j) {
            // Midway between digits 3j + 2 and 3j + 3.
            const platform::Vec3 c{
                leftBoundXOffset - (float(j) + 0.5f) * s * dotPadding - s * (3.0f * float(j) + 2.5f) * padding, 0, 0};
            letterOffsets[size_t(dotSlot(j))] = c;
            const float w = halfWidthDotAutoScaled, h = halfHeightDotAutoScaled;
            auto* v = vertices.data() + dotSlot(j) * 4;
            const platform::Vec3 o = c + offsetDot;
            v[0] = o + platform::Vec3(-w, -h, 0);
            v[1] = o + platform::Vec3(w, -h, 0);
            v[2] = o + platform::Vec3(-w, h, 0);
            v[3] = o + platform::Vec3(w, h, 0);
            setQuadUVs(dotSlot(j), defs[kDot]);
        }
        if (measure) {
            const int32_t slot = currentDigitCount + dotCount;
            float x = measureOffset.x;
            if (leftBound && measureIsRight) x += leftBoundXOffset;
            for (size_t k = 0; k < 4; ++k)
                vertices[size_t(slot) * 4 + k] =
                    platform::Vec3(measureDef.positions[k] * s, 0) + platform::Vec3(x, measureOffset.y, 0);
            setQuadUVs(slot, measureDef);
        }
        mesh_->setTriangles(triangles_);
        cornersChanged = true;
        lastFilledMeshDigitCount = currentDigitCount;
    }

    for (int32_t i = 0; i < currentDigitCount; ++i) {
        const int32_t d = currentDigits[size_t(i)];
        if (d == displayedDigits[size_t(i)]) continue;
        setQuadUVs(digitSlot(i), defs[size_t(std::clamp(d, 0, 9))]);
        displayedDigits[size_t(i)] = d;
        float& t = digitTs[size_t(i)];
        // A pop still growing is left to run, since restarting it on each change would keep a
        // fast-counting digit near its first frames. At one change per 0.048 s, the first finds t
        // at 0.048 and leaves it, the next finds 0.096, past 0.09, and restarts.
        if (doPopUp && (t < 0 || t > popUpMiddleFrame)) t = 0;
        layDigitCorners(i, 1);
        cornersChanged = true;
    }
    if (cornersChanged) mesh_->setVertices(vertices);
    mesh_->setUVs(uv);
}

void points::update() {
    if (countingEffect) {
        updateCounter += kStep;
        // With topTime at 0.04 the value moves on every third frame step (0.048). The timer also
        // runs while nothing changes, so the first step after a rest comes without delay.
        if (currentPoints != targetPoints && updateCounter > topTime) {
            updateCounter = 0;
            const int64_t diff = targetPoints - currentPoints;
            // A tenth of the rest (by default), at least one, always towards the target.
            int64_t step = diff / std::max<int64_t>(countingSpeed, 1);
            // Integer division drops the fraction: 57 left gives 5, -25 gives -2, and 9 gives 0,
            // which would never arrive without this.
            if (step == 0) step = diff > 0 ? 1 : -1;
            currentPoints += step;
            updateCurrentDigits();
        }
    }
    if (doPopUp) {
        bool popped = false;
        for (int32_t i = 0; i < currentDigitCount; ++i) {
            float& t = digitTs[size_t(i)];
            if (t == -1) continue;
            t += kStep;
            // -1 marks a digit at rest. From 0 the pop passes the last key at 0.36 on its 23rd
            // step (0.368); the digit is laid once more and then skipped.
            if (t > popUpCurve.lastTime()) t = -1;
            layDigitCorners(i, popUpCurve.evaluate(t));
            popped = true;
        }
        if (popped) mesh_->setVertices(vertices);
    }
}

namespace {
// The digits' atlas entries outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(points::defs);
}  // namespace

}  // namespace game
