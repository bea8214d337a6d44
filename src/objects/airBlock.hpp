#pragma once
// An air block, from the pool airBlocks: a thin floating platform the ball
// lands on from above only; from below and from the sides it passes through.
// Drawn from three atlas images (a left edge, a middle strip cut at one of a
// fixed set of columns, a mirrored right edge) in the object's own mesh.
// Blocks marked in the level file may fall once landed on, more of them the
// further the run has gone; monsters standing on one fall with it.
#include <array>
#include <memory>
#include <string_view>

#include "course/baseBlock.hpp"
#include "objects/playerLink.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}

namespace game {

class player;

inline constexpr int airStepCount = 30;
inline constexpr int airEdgeCount = 4;

/// Allowed middle lengths as fractions of the middle image, for an image
/// `imagePixels` wide: the joints of its segments, then the whole image.
/// A stand-in image narrower than the art gets no cut past its edge.
std::array<float, airStepCount> makeAirSteps(float imagePixels);

/// Index of the longest allowed cut shorter than `wanted`; 0 when none is.
int chooseAirStep(const std::array<float, airStepCount>& steps, float middleLength, float wanted);

/// Whether a placement of a part marked `partDoesFall` and `partLength` long
/// falls at run distance `distance`. Between the start and the always-falling
/// distance only every few marked blocks fall: `fallCountLeft` counts down to
/// the next one and is reset from the distance.
bool decideAirBlockFall(int partDoesFall, float partLength, int distance, int& fallCountLeft);

/// How far a falling block drops in the frame its fall timer reaches `timer`.
inline float airBlockFallStep(float timer) { return timer * (timer * 0.25f) * 0.5f + 0.01f; }

class airBlock : public course::baseBlock, public playerLink {
public:
    static constexpr int maxChildrenCount = 3;
    static constexpr float fallTimeStep = 0.016f;  ///< fall timer advance per frame (60 frames a second)
    static constexpr int alwaysFallingFromDistance = 1000;
    static constexpr int startFallingFromDistance = 300;

    // Class-wide values, filled by the first air block created.
    static inline std::array<packerSpriteDef, airEdgeCount> airLeftIds;
    static inline std::array<packerSpriteDef, airEdgeCount> airLeftIdsFall;
    static inline packerSpriteDef airMiddleId;
    static inline packerSpriteDef airMiddleIdFall;
    /// Half the width of the middle image (images count at half their atlas size).
    static inline float airMiddleTextureLength = 0;
    static inline std::array<float, airStepCount> airSteps{};
    /// Half the height of the middle image.
    static inline float _textureHeightAirBlock = 0;
    /// Marked blocks still to pass before the next one falls; shared, kept from run to run.
    static inline int fallCountLeft = 0;

    bool isFalling = false;
    float fallingTimer = 0;
    std::array<platform::Vec3, 12> vertices{};  ///< 4 per image, in the object's local space
    std::array<platform::Vec2, 12> uv{};
    std::shared_ptr<platform::Mesh> newMesh;
    std::array<float, 3> tileLengths{};  ///< drawn widths of left edge, middle, right edge
    std::array<course::bObject*, maxChildrenCount> children{};
    int currentChildrenCount = 0;
    bool collidedLastTime = false;
    /// The images in use: left edge, middle, right edge.
    std::array<const packerSpriteDef*, 3> definitionIds{};
    /// Index into airSteps of the middle cut in use.
    int stepIndex = 0;

    airBlock();
    ~airBlock() override;

    float getTextureHeight() const override { return _textureHeightAirBlock; }
    void setTextureHeight(float h) override { _textureHeightAirBlock = h; }

    /// Reads the images from the atlas and fills the class-wide values once.
    static void createStaticValuesAirBlock();
    /// Gives the object its own mesh of three quads, first shaped as a
    /// falling block 3.1 long (every placement reshapes it).
    void createGeometry();
    /// Picks the image set (falling or resting) and random edges, cuts the
    /// middle to the longest allowed length below what `inLength` leaves, and
    /// rewrites the mesh in place.
    void setAirBlockType(bool inDoesFall, float inLength);

    /// Decides whether this placement falls, shapes the block for the part and
    /// puts its top-left corner at the course position.
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// Contact only for a ball above the block: the top edge, never the sides or the bottom.
    bool checkPlayerCollisions(float& sqrDistance) override;
    /// Run by the player every frame for every live air block, after its contacts.
    void updatePlayerIsAbove();
    /// Registers an object that falls with the block (a monster standing on it).
    void addChild(course::bObject* inChild);

    /// A falling block is never hidden for being below the view.
    bool isBelowOrAboveCamera() const override;
    /// The fall, once landed on.
    void update() override;
    void traceState(nlohmann::json& out) const override;

protected:
    void awake() override;
};

}  // namespace game
