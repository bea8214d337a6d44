/*
 * Derives a block's box from its centre and half size, and links the block to the live course.
 */
#include "course/baseBlock.hpp"

#include "course/sceneController.hpp"
#include "platform/Scene.hpp"

namespace course {

// The box is stored, so it goes stale unless this runs after pos or halfScale changes.
void baseBlock::updatePerformanceValues() {
    leftX = pos.x - halfScale.x;
    rightX = pos.x + halfScale.x;
    topY = pos.y + halfScale.y;
    botY = pos.y - halfScale.y;
}

void baseBlock::awake() {
    bObject::awake();
    if (!sceneController) sceneController = scene().find<course::sceneController>();
}

}  // namespace course
