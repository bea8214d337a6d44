#pragma once
// The store's strip of ball pictures under a finger: a drag moves it with the
// finger (at 0.3 of the finger's speed beyond either end), a release flings it
// with the speed of the last drag steps, and while no finger holds it the speed
// fades (x0.95 a step), overshoot is pulled back by a quarter a step and, after
// the store opens, it glides back to its start. Plain state and arithmetic, so
// the store's frame step and the tests drive the same code.
#include <array>

namespace game {

struct storeStrip {
    static constexpr int recordedOffsetsCountMax = 3;
    /// The fixed step the strip moves by (seconds).
    static constexpr float kStep = 0.016f;
    /// Finger movement beyond either end counts this much.
    static constexpr float kRubberBand = 0.3f;
    /// Share of the overshoot pulled back per step once released.
    static constexpr float kPullBack = 0.25f;
    /// Share of the distance to the start glided per step after opening.
    static constexpr float kGlideHome = 0.05f;
    static constexpr float kFriction = 0.95f;
    /// A drag that moved more than this (world units, over the recorded steps) is no tap.
    static constexpr float kTapSlop = 0.01f;

    /// The strip's local x (world units; 0 shows the first ball at its place).
    float x = 0;
    bool touchIsSlider = false;
    float sliderTouchStartX = 0;                                   ///< touch x (pixels) at the previous drag step
    float sliderTransformStartX = 0;                               ///< strip x at the previous drag step
    float swipeVel = 0;                                            ///< world units per second after a fling
    std::array<float, recordedOffsetsCountMax> recordedOffsets{};  ///< newest first
    int recordedOffsetsCount = 0;
    float rightLimit = -8;  ///< the smallest x without pull-back (negative)
    int rollingId = -1;     ///< finger that holds the strip; -1 none
    bool scrollToBeginning = false;
    bool disableBallButtons = false;  ///< the current drag has moved: no ball taps until it lifts

    /// Where ball i of the strip lies (local x) on a screen of this aspect.
    static float ballX(int i, float aspect);
    /// The limit for a strip whose last ball lies at lastBallX.
    static float rightLimitFor(float aspect, float lastBallX) { return aspect * 0.7f - lastBallX; }

    float recordedSum() const;
    /// A finger takes the strip at touch x (pixels).
    void begin(int fingerId, float touchX);
    /// The finger moved to touchX: the strip follows. pixelsPerUnit = screen height / 2
    /// times the store's world scale.
    void drag(float touchX, float pixelsPerUnit);
    /// The finger lifted: the fling speed from the recorded steps. True when the
    /// release was slow enough (0 < speed < 1) to count as a tap on a ball.
    bool release();
    /// One step while no finger holds the strip.
    void glide();
    /// Opens scrolled by a quarter of the way to the far end; glides back unless told not to.
    void open(bool glideHome);

    /// An item spanning [left, right] relative to the strip is in view between camLeft and camRight.
    bool inView(float left, float right, float camLeft, float camRight) const {
        return camRight > x + left && camLeft < x + right;
    }
};

}  // namespace game
