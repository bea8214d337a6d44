#pragma once
// A strip of spikes, from the pool spikess: any length, pointing up (side 0)
// or hanging upside down (any other side). Drawn as one quad of the image
// "spikes", cut after a whole number of spikes and stretched to the strip's
// length. A ball whose lowest point dips into the strip is hurt and pushed
// off in the strip's direction; the player runs that query every frame.
#include <array>
#include <memory>

#include "course/baseBlock.hpp"
#include "objects/playerLink.hpp"
#include "platform/Math.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace platform {
class Mesh;
}

namespace game {

class player;

inline constexpr std::string_view spikesAtlasName = "player_json";
inline constexpr int spikesPixelsPerUnit = 160;

class spikes : public course::baseBlock, public playerLink {
public:
    static constexpr int stepCount = 35;

    // Class-wide values, filled by the first object created.
    /// Half the width of the image (images count at half their atlas size).
    static inline float textureWidth = 0;
    /// Half the image's height; the strip's height.
    static inline float _textureHeightSpikes = 0;
    static inline packerSpriteDef spikesDefinition;
    /// Allowed cuts as fractions of the image width: where one spike ends and the next begins.
    static inline std::array<float, stepCount> spikesSteps{};

    /// 1 / the image's width in atlas pixels.
    float uTotalDenom = 0;
    std::array<platform::Vec3, 4> vertices{};
    std::array<platform::Vec2, 4> uv{};
    std::shared_ptr<platform::Mesh> newMesh;
    /// Index into spikesSteps of the cut in use (for tracing and tests).
    int cutIndex = 0;

    spikes();
    ~spikes() override;

    float getTextureHeight() const override { return _textureHeightSpikes; }
    void setTextureHeight(float h) override { _textureHeightSpikes = h; }

    /// Reads the image from the atlas and fills the class-wide values once.
    void createStaticValuesSpikes();
    /// Gives the object its own mesh: the whole image as one quad at its natural size.
    void createSpikesGeometry();
    /// Shapes the quad for a strip `inLength` long, upside down for side ≠ 0. Returns inLength.
    float setWidth(float inLength, int side);
    /// Shapes the strip for a spikes part and puts its middle at the course
    /// position, lowered by two screen pixels.
    void enable(const course::abstractPart& inPart, platform::Vec2 inGlobalPos) override;
    /// The hurt query: true when the ball's lowest point lies within the strip's
    /// height band and the ball overlaps it. Writes the contact into the player
    /// and overwrites `sqrDistance` whatever it held.
    bool checkPlayerCollisionsHurt(float& sqrDistance);
    /// The block query of the other blocks, for a ball coming from above. The
    /// player does not run it on spikes.
    bool checkPlayerCollisions(float& sqrDistance) override;
    /// Spikes have nothing to do per frame.
    void update() override {}
    void traceState(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    /// Closest point of the strip's box to `at`, in course space.
    platform::Vec2 closestPoint(platform::Vec2 at) const;
};

}  // namespace game
