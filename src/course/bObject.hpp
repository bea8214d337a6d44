#pragma once
// Base of every pooled course object. The pools call the life-cycle operations
// (enable for a part, show, disable); the course pauses monsters and items;
// the camera tests decide when an object is released or hidden. Each object
// keeps its bounding box (leftX, rightX, topY, botY) current.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "course/courseLinks.hpp"
#include "course/partRecords.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace course {

class bObject : public platform::Component {
public:
    platform::Vec2 pos{0, 0};  ///< reference point on the course (the centre for blocks)
    float radius = 0;
    courseCamera* cameraFollow = nullptr;
    coursePlayer* player = nullptr;
    std::string parentPieceName;  ///< development builds only
    int parentPieceId = -1;
    float addedGap = 0;  ///< unused
    float leftX = 0, rightX = 0, topY = 0, botY = 0;
    /// The falling block this object stands on and moves with (monsters on
    /// air blocks): set when the block takes it as a child, cleared when the
    /// object is placed anew. A block moves only the children it carries.
    const bObject* carrier = nullptr;
    /// 2 / screen width in pixels, shared by every object; set at each object's creation.
    static inline float onePixel = 0;

    /// Places the object for the part at the course position; the base does nothing.
    virtual void enable(const abstractPart& inPart, platform::Vec2 inGlobalPos) {}
    /// Makes the renderer visible and turns the frame step on.
    virtual void show();
    /// Makes the renderer invisible and turns the frame step off.
    virtual void disable();
    /// Frame step off; the object stays visible.
    virtual void pause();
    virtual void unPause();
    /// Right edge strictly left of the view's left edge.
    virtual bool isOutOfCamera() const;
    /// Entirely below the view's bottom or above its top.
    virtual bool isBelowOrAboveCamera() const;
    /// Whether the object takes this part (only items may decline).
    virtual bool checkIfShallBeAdded(const abstractPart& inPart) { return true; }
    virtual platform::Vec2 getRightPoint() const { return pos; }
    virtual platform::Vec2 getLeftPoint() const { return pos; }
    virtual platform::Vec2 getMiddlePoint() const { return pos; }
    /// Moved by an air block that carries it (monsters); the base does nothing.
    virtual void moveFromOutside(float y) {}
    /// Adds the kind's own state to the object's --trace-objects entry; the base adds nothing.
    virtual void traceState(nlohmann::json& out) const {}

protected:
    /// Finds the live camera follow and player (unless the scene set them) and sets onePixel.
    void awake() override;
};

}  // namespace course
