// The numeric rules of air blocks: the allowed middle cuts, the choice of a
// cut for a wanted length, which placements fall, and how far a fall drops.
#include <gtest/gtest.h>

#include <vector>

#include "objects/airBlock.hpp"

namespace {

// Columns of the middle art where one segment ends and the next begins.
constexpr float kFirstJoint = 68, kLastJoint = 1930;

TEST(AirBlockRules, CutsAreTheArtsJointsThenTheWholeImage) {
    const auto steps = game::makeAirSteps(2000);
    EXPECT_FLOAT_EQ(steps[0], kFirstJoint / 2000);
    EXPECT_FLOAT_EQ(steps[28], kLastJoint / 2000);
    EXPECT_EQ(steps[29], 1.0f);
    for (int i = 1; i < game::airStepCount; ++i) EXPECT_LT(steps[size_t(i - 1)], steps[size_t(i)]) << i;

    // A stand-in image narrower than the art never gets a cut past its edge.
    const auto narrow = game::makeAirSteps(1000);
    EXPECT_FLOAT_EQ(narrow[0], kFirstJoint / 1000);
    for (float s : narrow) EXPECT_LE(s, 1.0f);
    EXPECT_EQ(narrow[28], 1.0f);
}

TEST(AirBlockRules, TheLongestCutShorterThanTheWantedLength) {
    const auto steps = game::makeAirSteps(2000);
    const float middle = 6.25f;  // half of a 2000-pixel image at 160 pixels per unit
    auto length = [&](int i) { return steps[size_t(i)] * middle; };
    struct Case {
        const char* what;
        float wanted;
        int step;
    };
    const Case cases[] = {
        // A 3.1 block with edges of 0.5 wants 2.1, 672 pixels of the image: the
        // cut at column 676 is too long, the one at 618 is the longest below.
        {"3.1 with edges of 0.5 each", 2.1f, 8},
        {"shorter than the first cut: the shortest", 0.1f, 0},
        {"nothing wanted: the shortest", -0.4f, 0},
        {"exactly a cut's length: the one before it", length(5), 4},
        {"just above a cut's length: that cut", length(5) + 1e-4f, 5},
        {"longer than the whole image: the whole image", 20, 29},
        {"between the last joint and the whole image", (length(28) + length(29)) / 2, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int s = game::chooseAirStep(steps, middle, c.wanted);
        EXPECT_EQ(s, c.step);
        if (s > 0) {
            EXPECT_LT(length(s), c.wanted);
        }
        if (s < game::airStepCount - 1) {
            EXPECT_GE(length(s + 1), c.wanted);
        }
    }
}

TEST(AirBlockRules, WhichMarkedPlacementsFall) {
    struct Case {
        const char* what;
        int marked;
        float length;
        int distance;
        int countBefore;
        bool falls;
        int countAfter;
    };
    const Case cases[] = {
        {"unmarked, far into the run", 0, 1, 5000, 0, false, 0},
        {"negative mark counts as unmarked", -1, 1, 5000, 0, false, 0},
        {"early in the run", 1, 1, 200, 0, false, 0},
        {"at 300 still early", 1, 1, 300, 0, false, 0},
        {"far into the run: always, counter untouched", 1, 1, 1200, 2, true, 2},
        {"at 1000 still counted", 1, 1, 1000, 0, true, 0},
        {"just past 1000: always", 1, 1, 1001, 3, true, 3},
        {"long block before 500", 1, 2.5f, 450, 0, false, 0},
        {"long block from 500: counted", 1, 2.5f, 500, 0, true, 2},
        {"a block of length 2 is not long", 1, 2, 450, 0, true, 2},
        {"counter above 0: skipped", 1, 1, 500, 2, false, 1},
        {"counter reset 3 up to 400", 1, 1, 400, 0, true, 3},
        {"counter reset 2 up to 600", 1, 1, 600, 0, true, 2},
        {"counter reset 1 up to 800", 1, 1, 800, 0, true, 1},
        {"counter reset 0 beyond", 1, 1, 801, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int count = c.countBefore;
        EXPECT_EQ(game::decideAirBlockFall(c.marked, c.length, c.distance, count), c.falls);
        EXPECT_EQ(count, c.countAfter);
    }
}

TEST(AirBlockRules, AtFiveHundredEveryThirdMarkedBlockFalls) {
    int count = 0;
    std::vector<bool> falls;
    for (int i = 0; i < 7; ++i) falls.push_back(game::decideAirBlockFall(1, 1, 500, count));
    EXPECT_EQ(falls, (std::vector<bool>{true, false, false, true, false, false, true}));
}

TEST(AirBlockRules, TheFallStartsAtOneHundredthAndAcceleratesQuadratically) {
    EXPECT_NEAR(game::airBlockFallStep(0.016f), 0.01f, 1e-4f);
    // dy = t² / 8 + 0.01
    for (float t : {0.5f, 1.0f, 2.0f}) EXPECT_NEAR(game::airBlockFallStep(t), t * t / 8 + 0.01f, 1e-6f) << t;
    EXPECT_NEAR(game::airBlockFallStep(2) - 0.01f, 4 * (game::airBlockFallStep(1) - 0.01f), 1e-6f);
}

}  // namespace
