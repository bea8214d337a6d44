/*
 * Drives a number display and checks it through the mesh it builds: how many quads a value takes,
 * which letters they show, how wide they are and where they sit. A test builds its display with
 * make(), feeds it through setPoints() or addPoints(), and steps it with update() where counting
 * or popping takes time. Results are read back through the fixture helpers and the display's own
 * fields. The options have to be in place before the scene awakens, and the camera test therefore
 * builds scenes of its own instead of using make().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hudFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "sprites/points.hpp"

using game::points;
using namespace hudFixture;

namespace {

struct settings {
    bool addDot = false;
    bool hideZeros = true;
    bool leftBound = false;
    bool measure = false;
    bool countingEffect = false;
    bool doPopUp = false;
};

class pointsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the atlas is added while scope is already
    // alive and before a display can look for its digits.
    pointsTest() { addDigitAtlas(); }

    // Options go in between addComponent and awakeAll, so the display wakes up with them. Camera
    // scaling is off, which keeps widths at pixels / kPpu and lets the tests compare them
    // directly. The scene owns the returned display; a second call in one test adds another one
    // beside it.
    points& make(settings s) {
        auto& obj = scene.createObject("display");
        auto& p = obj.addComponent<points>();
        p.scaleToCamera = false;
        p.addDot = s.addDot;
        p.hideZeros = s.hideZeros;
        p.leftBound = s.leftBound;
        p.measure = s.measure;
        if (s.measure) p.measureSpriteName = "unit_cm";
        p.countingEffect = s.countingEffect;
        p.doPopUp = s.doPopUp;
        scene.awakeAll();
        return p;
    }

    // Declared before the scene, so it is destroyed after it and the displays never outlive the
    // fixture's scope.
    fixture::scope scope;
    platform::Scene scene{"test"};
};

TEST_F(pointsTest, ShowsValuesAsDigitsDotsAndLabel) {
    struct row {
        const char* what;
        settings s;
        int64_t value;
        std::string number;  // highest digit first, dots included
        int quads;
    };
    // The quad count is digits plus dots plus label: 1234567 with dots is 7 + 2 = 9, and 52001
    // with dot and unit is 5 + 1 + 1 = 7.
    const row rows[] = {
        {"zero is a single 0", {}, 0, "0", 1},
        {"negative counts as zero", {}, -42, "0", 1},
        {"no dots without addDot", {}, 1234567, "1234567", 7},
        {"groups of three", {.addDot = true}, 1234567, "1.234.567", 9},
        {"three digits need no dot", {.addDot = true}, 999, "999", 3},
        {"four digits one dot", {.addDot = true}, 1000, "1.000", 5},
        {"unit label after digits and dots", {.addDot = true, .measure = true}, 52001, "52.001", 7},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        points& p = make(r.s);
        p.setPoints(r.value, true);
        // A quad has four vertices and two triangles, so 9 quads give 36 uvs and 54 indices.
        // Hidden leading zeros must not leave quads behind, or these counts would grow.
        EXPECT_EQ(int(p.mesh()->uvs().size()), r.quads * 4);
        EXPECT_EQ(int(p.mesh()->triangles().size()), r.quads * 6);
        EXPECT_EQ(numberShown(p), r.number);
        if (r.s.measure) {
            // The label is the last quad, after digits and dots, and numberShown() leaves it out,
            // so it is checked separately here.
            EXPECT_EQ(quadsShown(p).back(), 'u');
        }
    }
}

// Ten digits is the limit, and the surplus is cut from the top: 98765432101 loses its leading 9
// and shows 8765432101.
TEST_F(pointsTest, ElevenDigitsShowTheirLowestTen) {
    points& p = make({.addDot = true});
    p.setPoints(98'765'432'101, true);
    EXPECT_EQ(p.currentDigitCount, 10);
    EXPECT_EQ(numberShown(p), "8.765.432.101");
}

TEST_F(pointsTest, LongNumbersShrinkEveryLetter) {
    points& p = make({.addDot = true});
    p.setPoints(5, true);
    const float full = quadWidth(p, 0);
    EXPECT_FLOAT_EQ(full, digitWidthPx(5) / kPpu);
    // The value ends in 5 like the first one, so slot 0 holds the same digit both times and the
    // two widths differ by the shrink factor alone.
    p.setPoints(1234565, true);  // 7 digits, maxLetterSize 5
    EXPECT_NEAR(quadWidth(p, p.digitSlot(0)), full * 5.0f / 7.0f, 1e-6f);
    EXPECT_NEAR(quadWidth(p, points::dotSlot(0)), 8.0f / kPpu * 5.0f / 7.0f, 1e-6f);
    // Pitch between neighbours shrinks the same way.
    EXPECT_NEAR(quadCentreX(p, p.digitSlot(0)) - quadCentreX(p, p.digitSlot(1)), 2 * p.biggestHalfWidth * 5.0f / 7.0f,
                1e-6f);
}

// No value is set here: awakening alone fills all ten slots with zeros, or leaves the mesh without
// letters when zeros are hidden.
TEST_F(pointsTest, ZerosBeforeTheFirstValue) {
    points& shown = make({.hideZeros = false});
    EXPECT_EQ(quadsShown(shown), "0000000000");
    points& hidden = make({.hideZeros = true});
    EXPECT_EQ(quadsShown(hidden), "");
}

TEST_F(pointsTest, LayoutFromTheRight) {
    points& p = make({.addDot = true});
    p.setPoints(4321, true);
    // The pitch comes from the widest digit, not from the digits on show, so columns keep their
    // places while the value changes.
    const float pitch = 2 * p.biggestHalfWidth;
    EXPECT_FLOAT_EQ(pitch, digitWidthPx(9) / kPpu);
    EXPECT_FLOAT_EQ(quadCentreX(p, p.digitSlot(0)), 0);
    EXPECT_FLOAT_EQ(quadCentreX(p, p.digitSlot(2)), -2 * pitch);
    // Past a dot the digits move one dot space further.
    EXPECT_FLOAT_EQ(quadCentreX(p, p.digitSlot(3)), -3 * pitch - p.dotPadding);
    EXPECT_FLOAT_EQ(p.dotPadding, 0.75f * 4.0f / kPpu);
    // The dot lies midway between its digits, moved by its own offset inside its canvas.
    const float mid = (quadCentreX(p, p.digitSlot(2)) + quadCentreX(p, p.digitSlot(3))) * 0.5f;
    EXPECT_FLOAT_EQ(quadCentreX(p, points::dotSlot(0)), mid + p.offsetDot.x);
    const auto& v = p.mesh()->vertices();
    // Vertices 0 and 2 of a quad are opposite corners, so their mean is its centre.
    const float dotCentreY = (v[size_t(points::dotSlot(0)) * 4].y + v[size_t(points::dotSlot(0)) * 4 + 2].y) * 0.5f;
    EXPECT_FLOAT_EQ(dotCentreY, -22.0f / kPpu);
}

TEST_F(pointsTest, LeftAlignedNumberStartsAtTheOrigin) {
    points& p = make({.leftBound = true});
    p.setPoints(123, true);
    // Slot 0 is the lowest digit. Slot i of n sits at b + (n - i) * pad, so the leading digit
    // stays at b + pad: slot 2 of 3 here, slot 6 of 7 below, where the shrink factor applies as
    // well.
    const float b = p.biggestHalfWidth, pad = p.padding;
    EXPECT_FLOAT_EQ(quadCentreX(p, 0), b + 3 * pad);
    EXPECT_FLOAT_EQ(quadCentreX(p, 2), b + pad);
    // Longer numbers grow to the right.
    p.setPoints(1234567, true);
    const float s = 5.0f / 7.0f;
    EXPECT_FLOAT_EQ(quadCentreX(p, 6), s * (b + pad));
    EXPECT_FLOAT_EQ(quadCentreX(p, 0), s * (b + 7 * pad));
}

TEST_F(pointsTest, UnitLabelFollowsLeftAlignedNumbersWhenAskedTo) {
    points& p = make({.leftBound = true, .measure = true});
    p.measureOffset = {0.5f, 0.1f, 0};
    p.measureIsRight = true;
    p.setPoints(7, true);
    p.setPoints(77, true);  // a rebuild picks the offsets up
    // Two digits take quads 0 and 1, so the label is quad 2.
    const int label = 2;
    EXPECT_FLOAT_EQ(quadCentreX(p, label), p.leftBoundXOffset + 0.5f);
    EXPECT_FLOAT_EQ(quadWidth(p, label), 40.0f / kPpu);
}

TEST_F(pointsTest, CountsUpInTenthsOfTheRestEveryThirdStep) {
    points& p = make({.countingEffect = true});
    p.setPoints(0, true);
    p.setPoints(100, false);
    std::vector<int64_t> shownAfterStep;
    // The cap of 200 steps keeps a display that never arrives from hanging the test.
    for (int k = 0; k < 200 && p.currentPoints != 100; ++k) {
        p.update();
        shownAfterStep.push_back(p.currentPoints);
    }
    ASSERT_EQ(shownAfterStep.back(), 100);
    // Values at every third step: a tenth of the rest (truncated), at least 1.
    const std::vector<int64_t> expected = {10, 19, 27, 34, 40, 46, 51, 55, 59, 63, 66, 69, 72, 74, 76, 78, 80, 82,
                                           83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    std::vector<int64_t> values;
    std::vector<size_t> changedAt;
    for (size_t k = 0; k < shownAfterStep.size(); ++k) {
        // The first entry is compared with 0, the value set before counting began. From there 100
        // / 10 gives 10, then 90 / 10 gives 19, then 81 / 10 truncates to 8 and gives 27.
        if (shownAfterStep[k] != (k == 0 ? 0 : shownAfterStep[k - 1])) {
            values.push_back(shownAfterStep[k]);
            changedAt.push_back(k);
        }
    }
    EXPECT_EQ(values, expected);
    for (size_t k = 1; k < changedAt.size(); ++k) EXPECT_EQ(changedAt[k] - changedAt[k - 1], 3u) << "change " << k;
    EXPECT_EQ(numberShown(p), "100");
}

TEST_F(pointsTest, CountingTowardsALowerValueEndsThere) {
    points& p = make({.countingEffect = true});
    p.setPoints(25, true);
    p.setPoints(20, false);
    for (int k = 0; k < 60; ++k) p.update();
    EXPECT_EQ(p.currentPoints, 20);
    EXPECT_EQ(numberShown(p), "20");
}

// addPoints() moves only the target, here to 15. Without counting the display stays at 10 until an
// immediate set, which builds on that target: 15 + 1 = 16.
TEST_F(pointsTest, AddedPointsShowThroughCountingOrTheNextImmediateSet) {
    points& p = make({});
    p.setPoints(10, true);
    p.addPoints(5);
    p.update();
    EXPECT_EQ(numberShown(p), "10");  // no counting: waits
    p.setPoints(p.targetPoints + 1, true);
    EXPECT_EQ(numberShown(p), "16");
}

TEST_F(pointsTest, ChangedDigitPopsAndSettles) {
    points& p = make({.doPopUp = true});
    p.setPoints(10, true);
    for (int k = 0; k < 30; ++k) p.update();  // first pops over
    const float rest = quadWidth(p, 0);
    p.setPoints(11, true);  // only the ones digit changes; setting shows one step at once
    // A running pop holds its elapsed time, and -1 means none is running. The tens digit keeps its
    // 1 and so stays at -1.
    EXPECT_NEAR(p.digitTs[0], 0.016f, 1e-6f);
    EXPECT_FLOAT_EQ(p.digitTs[1], -1);
    EXPECT_GT(quadWidth(p, 0), rest);
    EXPECT_FLOAT_EQ(quadWidth(p, 1), digitWidthPx(1) / kPpu);
    // Changing again within the rising part does not restart the pop.
    for (int k = 0; k < 3; ++k) p.update();
    const float t = p.digitTs[0];
    // Guards the premise: past the middle frame the next set would restart the pop, and the check
    // after it would be about the other case.
    ASSERT_LT(t, p.popUpMiddleFrame);
    p.setPoints(12, true);
    EXPECT_NEAR(p.digitTs[0], t + 0.016f, 1e-6f);
    // Past the middle frame a change restarts it.
    for (int k = 0; k < 3; ++k) p.update();
    ASSERT_GT(p.digitTs[0], p.popUpMiddleFrame);
    p.setPoints(13, true);
    EXPECT_NEAR(p.digitTs[0], 0.016f, 1e-6f);
    // Settles at its own size once the curve is over.
    for (int k = 0; k < 30; ++k) p.update();
    EXPECT_FLOAT_EQ(p.digitTs[0], -1);
    EXPECT_FLOAT_EQ(quadWidth(p, 0), digitWidthPx(3) / kPpu);
}

TEST_F(pointsTest, FitsItselfToTheGameCamera) {
    struct row {
        int w, h;
    };
    for (const row r : {row{1280, 720}, row{1024, 768}, row{2340, 1080}}) {
        SCOPED_TRACE(r.w);
        platform::Screen::set(r.w, r.h, 326);
        platform::Scene s{"camera"};
        auto& camObj = s.createObject("camera");
        camObj.transform().setLocalPosition({0, 1, -1.7320508f});
        auto& cam = camObj.addComponent<game::cameraFollow>();
        auto& obj = s.createObject("display", &camObj.transform());
        obj.transform().setLocalPosition({0.4f, 0.25f, 0.5f});
        obj.addComponent<points>();
        s.awakeAll();
        // Width relative to a 1.775 screen: 1024 x 768 gives 1.333 / 1.775 = 0.751, which moves x
        // from 0.4 to about 0.3. Height and depth stay as they were.
        const float wide = (float(r.w) / float(r.h)) / 1.775f;
        EXPECT_FLOAT_EQ(cam.deviceWidnessFactor, wide);
        const platform::Vec3 local = obj.transform().localPosition();
        EXPECT_NEAR(local.x, 0.4f * wide, 1e-5f);
        EXPECT_NEAR(local.y, 0.25f, 1e-5f);
        EXPECT_NEAR(local.z, 0.5f, 1e-5f);
        EXPECT_NEAR(obj.transform().localScale().x, 0.5f * 0.57735026f * 0.375f, 1e-6f);
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    platform::Screen::set(1136, 640, 326);
}

}  // namespace
