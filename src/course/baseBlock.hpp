#pragma once
// Base of the block-like course objects (ground blocks, air cubes, air blocks,
// spikes): size, the player-above memory, the hurting flag and the collision
// query the player runs against the live blocks once per frame.
#include "course/bObject.hpp"

namespace course {

class sceneController;

class baseBlock : public bObject {
public:
    course::sceneController* sceneController = nullptr;
    platform::Vec2 scale{1, 1};  ///< full size (the object's local scale)
    platform::Vec2 halfScale{0.5f, 0.5f};
    bool playerIsAbove = false;       ///< the player was above the top at the latest test
    bool isEvil = false;              ///< contact hurts the player (spikes)
    platform::Vec2 evilVector{0, 0};  ///< push direction of a hurting block
    static constexpr int maxTiles = 30;
    int tileCount = 0;
    bool doesFall = false;

    bool isOutOfCamera() const override { return bObject::isOutOfCamera(); }
    bool isBelowOrAboveCamera() const override { return bObject::isBelowOrAboveCamera(); }
    /// Top right corner.
    platform::Vec2 getRightPoint() const override { return pos + halfScale; }
    /// Middle of the top edge.
    platform::Vec2 getMiddlePoint() const override { return pos + platform::Vec2(0, halfScale.y); }

    /// Height of the object's texture in course units.
    virtual float getTextureHeight() const = 0;
    virtual void setTextureHeight(float h) = 0;
    /// Bounding box from pos and halfScale.
    void updatePerformanceValues();
    /// The player's query: true when this object's contact is closer than both the
    /// player's squared radius and `sqrDistance`; then lowers `sqrDistance` and
    /// writes the contact into the player. Ties keep the earlier object.
    virtual bool checkPlayerCollisions(float& sqrDistance) = 0;

protected:
    /// The bObject creation step, then finds the live course.
    void awake() override;
};

}  // namespace course
