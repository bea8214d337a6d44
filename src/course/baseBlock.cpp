#include "course/baseBlock.hpp"


namespace course {

void baseBlock::updatePerformanceValues() {
    leftX = pos.x - halfScale.x;
    rightX = pos.x + halfScale.x;
    topY = pos.y + halfScale.y;
    botY = pos.y - halfScale.y;
}

void baseBlock::awake() {
    bObject::awake();
    updatePerformanceValues();
}

}  // namespace course
