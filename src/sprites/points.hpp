#pragma once
// A non-negative whole number (coins, metres, prices) drawn as a row of digit
// quads in one mesh. It can count up towards a new value in visible steps, pop
// a digit when it changes, put a dot between groups of three digits, shrink
// every letter once the number gets long, add a unit label quad and, at
// creation, place and size itself in front of the game camera.
//
// Layout runs from the right: the ones digit sits at x = leftBoundXOffset and
// every further digit one pitch to the left. The mesh arrays are rebuilt only
// when the number of digits changes, and within capacity reserved at creation,
// so frame steps never allocate.
//
// The scene sets the switches below before creation; the frame step counts
// and pops. Other code may write currentPoints / targetPoints directly and
// switch countingEffect / doPopUp at run time.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/courseLinks.hpp"
#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace game {

class points : public platform::Component, public course::courseSign {
public:
    static constexpr int32_t maxDigitCount = 10;
    /// Quad slots: ten digits, three dots and the unit label.
    static constexpr int32_t maxQuadCount = maxDigitCount + (maxDigitCount - 1) / 3 + 1;

    std::array<int32_t, maxDigitCount> currentDigits{};
    std::array<int32_t, maxDigitCount> displayedDigits{};
    int64_t currentPoints = 0;
    int64_t targetPoints = 0;
    int64_t lastSetPoints = -1;
    std::vector<platform::Vec2> uv;
    std::vector<platform::Vec3> vertices;
    float updateCounter = 0;
    /// "0" ... "9" at 0 to 9, "dot" at 10; shared, rebuilt by every display's creation.
    static inline std::array<packerSpriteDef, 11> defs{};
    packerSpriteDef measureDef;

    // Scene switches (set before creation).
    bool countingEffect = false;
    bool hideZeros = false;
    bool measure = false;

    int32_t currentDigitCount = 0;
    float padding = 0;
    float dotPadding = 0;
    float biggestHalfWidth = 0;
    float halfWidthDot = 0, halfHeightDot = 0;
    float biggestHalfHeight = 0;
    float halfWidthDotAutoScaled = 0, halfHeightDotAutoScaled = 0;
    bool doPopUp = false;
    platform::AnimationCurve popUpCurve;
    float popUpMiddleFrame = 0.09f;
    std::array<float, maxDigitCount> digitTs{};
    float topTime = 0.04f;
    bool leftBound = false;
    bool addDot = false;
    int32_t dotCount = 0;
    int32_t maxLetterSize = 5;
    std::string measureSpriteName;
    float leftBoundXOffset = 0;
    int32_t countingSpeed = 10;
    /// Centre of every quad slot (digits and dots).
    std::array<platform::Vec3, maxQuadCount> letterOffsets{};
    std::array<float, maxDigitCount> halfWidthsAutoScaled{}, halfHeightsAutoScaled{};
    int32_t lastFilledMeshDigitCount = -1;
    platform::Vec3 measureOffset{0, 0, 0};
    bool measureIsRight = false;
    bool scaleToCamera = true;
    std::array<float, maxDigitCount> halfWidths{}, halfHeights{};
    platform::Vec3 offsetDot{0, 0, 0};

    /// Measures the images, fits to the camera (scaleToCamera) and lays out the quads.
    void StartFunction();
    /// Shows count (negative counts as 0): counted towards, or at once with immediately.
    void setPoints(int64_t count, bool immediately);
    /// Raises the target; shown by counting or by the next immediate setPoints.
    void addPoints(int64_t count);
    /// Splits currentPoints into digits when it changed since the last split.
    void updateCurrentDigits();
    void updateDigitGeometry();
    /// The course's development signs: the value at once.
    void showNow(int value) override { setPoints(value, true); }

    /// Quad slot of digit i (ones = 0) and of dot j (the dot left of the third digit = 0).
    int32_t digitSlot(int32_t i) const { return addDot ? i + i / 3 : i; }
    static constexpr int32_t dotSlot(int32_t j) { return 4 * j + 3; }

    const platform::Mesh* mesh() const { return mesh_.get(); }
    platform::MeshRenderer* meshRenderer() const { return renderer_; }

    void update() override;

protected:
    void awake() override;

private:
    float letterScale() const;
    void layDigitCorners(int32_t i, float f);
    void setQuadUVs(int32_t slot, const packerSpriteDef& def);
    void adaptToCamera();

    std::vector<uint16_t> triangles_;
    std::shared_ptr<platform::Mesh> mesh_;
    platform::MeshRenderer* renderer_ = nullptr;
};

}  // namespace game
