/*
 * Moves the ball strip between x = 0 and the negative rightLimit. A touch runs begin, drag for
 * each move, then release, which turns the recent steps into a speed that glide spends frame by
 * frame. Open sets the starting position, so rightLimit must be set before it.
 */
#include "screens/storeStrip.hpp"

#include <algorithm>
#include <cmath>

namespace game {

float storeStrip::ballX(int i, float aspect) {
    // 0.65 apart, starting two places left of the centre; tablets space them a
    // little tighter and shift them right, phones spread them with their width.
    const bool tablet = aspect < 1.4f;
    const float x0 = tablet ? 0.27f : 0.0f;
    const float k = tablet ? 0.88f : aspect / 1.775f;
    // Ball 2 is the anchor: x = 0 on phones, 0.27 on tablets, where ball 0 lands at 0.27 - 0.88 *
    // 1.3 = -0.874.
    return x0 + k * (0.65f * float(i) - 1.3f);
}

float storeStrip::recordedSum() const {
    float s = 0;
    for (int i = 0; i < recordedOffsetsCount; ++i) s += recordedOffsets[size_t(i)];
    return s;
}

void storeStrip::begin(int fingerId, float touchX) {
    rollingId = fingerId;
    sliderTransformStartX = x;
    sliderTouchStartX = touchX;
    touchIsSlider = true;
    // Resetting the count is enough, since recordedSum reads no further than it.
    recordedOffsetsCount = 0;
    scrollToBeginning = false;
}

void storeStrip::drag(float touchX, float pixelsPerUnit) {
    float step = (touchX - sliderTouchStartX) / pixelsPerUnit;
    float to = sliderTransformStartX + step;
    if (to > 0 || to < rightLimit) {
        step *= kRubberBand;
        to = sliderTransformStartX + step;
    }
    x = to;
    // Rebasing on every call makes the rubber band scale only the newest step, not the whole drag.
    sliderTransformStartX = to;
    sliderTouchStartX = touchX;
    for (int i = recordedOffsetsCountMax - 1; i > 0; --i) recordedOffsets[size_t(i)] = recordedOffsets[size_t(i - 1)];
    recordedOffsets[0] = step;
    recordedOffsetsCount = std::min(recordedOffsetsCount + 1, recordedOffsetsCountMax);
}

bool storeStrip::release() {
    rollingId = -1;
    bool slow = false;
    if (recordedOffsetsCount == 0) {
        swipeVel = 0;
    } else {
        // Average speed, taking each recorded step as lasting kStep.
        swipeVel = recordedSum() / (float(recordedOffsetsCount) * kStep);
        // A slow drag stops dead and returns true; an exactly zero speed returns false.
        if (std::fabs(swipeVel) > 0 && std::fabs(swipeVel) < 1) {
            swipeVel = 0;
            slow = true;
        }
    }
    touchIsSlider = false;
    sliderTouchStartX = 0;
    return slow;
}

void storeStrip::glide() {
    swipeVel *= kFriction;
    float to = x + swipeVel * kStep;
    if (scrollToBeginning) {
        to += -kGlideHome * x;
        if (std::fabs(to) < 0.01f) scrollToBeginning = false;
    }
    // Both pulls grow with the overshoot measured before this step.
    if (x > 0) to += -kPullBack * x;
    if (x < rightLimit) to += kPullBack * (rightLimit - x);
    x = to;
}

void storeStrip::open(bool glideHome) {
    scrollToBeginning = glideHome;
    swipeVel = 0;
    x = rightLimit * 0.25f;
}

}  // namespace game
