#pragma once
// The far hills: pictures joined edge to edge into one rolling landscape at a
// fixed depth behind the course. Pictures that leave the view on the left go
// to the right end of the row, so the row always spans the whole view at that
// depth, from a little left of its left edge. Below each picture a skirt quad
// carries the picture's bottom colour far down, so no sky shows under the hills
// through the gaps of the course, however high the camera or wide the screen.
//
// Each picture is drawn in two parts: its upper rows, where the hill's outline
// is, blended (without the rows above the outline that show nothing), and its
// opaque lower rows with the skirts, drawn without blending by a child object.
// Below the opaque rows the row hides everything behind it, which the backdrop
// uses to leave that part of the sky out.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "course/courseLinks.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
class Renderer;
}  // namespace platform

namespace game {

class hills : public platform::Component, public course::courseScenery {
public:
    static constexpr int kHills = 4;             ///< pictures in the row (3 cover the widest view with one to spare)
    static constexpr int kPictures = 5;          ///< "hill0".."hill4"
    static constexpr float kZ = 6;               ///< depth of the row
    static constexpr float kSkirtBottomY = -30;  ///< far below any view at that depth
    static constexpr int kPixelsPerUnit = 160;
    /// Rows of every picture; the lowest kOpaqueRows are opaque in every picture,
    /// and the top kClearRows[i] of picture i show nothing (each two rows short
    /// of what the art has, so that filtering never reads past them).
    static constexpr float kPictureRows = 300;
    static constexpr float kOpaqueRows = 170;
    static constexpr std::array<float, kPictures> kClearRows{37, 43, 23, 45, 38};

    const course::courseCamera* cameraFollow = nullptr;
    std::string atlasName = "scenery_hills";
    std::shared_ptr<platform::Mesh> mesh;      ///< the pictures' upper parts (blended)
    std::shared_ptr<platform::Mesh> baseMesh;  ///< their opaque lower parts and the skirts
    /// Quads 0..kHills-1 are the pictures' upper parts (in `mesh`), kHills..2·kHills-1
    /// their lower parts and 2·kHills..3·kHills-1 their skirts (both in `baseMesh`).
    std::array<platform::Vec3, kHills * 12> vertices{};
    std::array<platform::Vec2, kHills * 12> uv{};
    std::array<float, kHills> leftX{}, rightX{};  ///< picture edges in world x
    std::array<packerSpriteDef, kPictures> pictures{};
    int last = 0;  ///< the hill at the right end of the row
    int lastPicture = 0;
    bool built = false;

    /// Run start: the row is laid out afresh on the next late step.
    void startLevel() override;
    void lateUpdate() override;
    /// The view's left and right x at the row's depth: now, or with the camera zoomed out all the way.
    platform::Vec2 viewSpan(bool widest) const;
    /// Picture scale: world units per picture unit (fixed for a run, so hills never resize).
    float scale() const;
    /// The world y below which the row hides everything behind it across the
    /// view, while the row is laid out and drawn; nothing otherwise.
    std::optional<float> coveredBelowY() const;

protected:
    void awake() override;
    void start() override;

private:
    void layOut(float fromX);
    void place(int hill, float left);
    int nextPicture();
    void upload();
    uint32_t pickState_ = 1;
    const platform::Renderer* baseRenderer_ = nullptr;
};

}  // namespace game
