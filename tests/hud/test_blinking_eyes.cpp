/*
 * Drives a blinkingEyes object by hand, calling update() directly instead of running an app loop,
 * and reads the result back from the three eye renderers. Images carry their number in the
 * rectangle's x, so a test can compare plain integers with the frames expected. One tick takes two
 * update() calls, which is why the tests step in pairs or sample every second frame. The tests
 * cover the building of the frame arrays, the countdown and double-blink order, eyes that take no
 * part, and hiding and showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "sprites/blinkingEyes.hpp"

using game::blinkingEyes;

namespace {

// Image k is recognised by its rectangle's x.
platform::Sprite image(int k) {
    platform::Sprite s;
    s.texture = std::make_shared<platform::Texture>();
    s.rectOrigin = {float(k), 0};
    s.rectSize = {8, 8};
    return s;
}

std::vector<int> ids(const blinkingEyes::sprites& seq) {
    std::vector<int> out;
    for (const auto& s : seq) out.push_back(int(s.rectOrigin.x));
    return out;
}

/// The image an eye's renderer shows: its number, or -1 for none.
int showing(const platform::SpriteRenderer* r) { return r->sprite().empty() ? -1 : int(r->sprite().rectOrigin.x); }

class eyesTest : public ::testing::Test {
protected:
    // Flags, renderers and frames are all in place before init() runs. The left eye has no flag,
    // so it takes part in each test. The number ranges (0, 10 and 20 upwards) keep the eyes apart,
    // so a frame from the wrong eye would be noticed.
    blinkingEyes& make(bool right, bool middle) {
        eyes.doRight = right;
        eyes.doMiddle = middle;
        eyes.l_render = &scene.createObject("l").addComponent<platform::SpriteRenderer>();
        eyes.r_render = &scene.createObject("r").addComponent<platform::SpriteRenderer>();
        eyes.m_render = &scene.createObject("m").addComponent<platform::SpriteRenderer>();
        eyes.l_sprites = {image(0), image(1), image(2)};
        eyes.r_sprites = {image(10), image(11), image(12)};
        eyes.m_sprites = {image(20), image(21), image(22)};
        // A fixed seed makes the random pauses repeat from run to run.
        platform::Random::seed(7);
        eyes.init();
        return eyes;
    }

    // Declared before the eyes, so it is destroyed after them and their raw renderer pointers
    // don't outlive it.
    platform::Scene scene{"test"};
    blinkingEyes eyes;
};

TEST(blinkingEyesArrays, SingleBecomesCloseThenOpenAndDoubleTwiceThat) {
    struct row {
        std::vector<int> in, single, twice;
    };
    // The way back skips the last frame: three images give 3 + 2 = 5 frames, and 10 when doubled.
    // One image has no way back, and none stays none.
    const row rows[] = {
        {{0, 1, 2}, {0, 1, 2, 1, 0}, {0, 1, 2, 1, 0, 0, 1, 2, 1, 0}},
        {{5}, {5}, {5, 5}},
        {{}, {}, {}},
    };
    for (const row& r : rows) {
        // The leftover image 99 shows that the second array is replaced, not appended to.
        blinkingEyes::sprites single, twice = {image(99)};
        for (int k : r.in) single.push_back(image(k));
        blinkingEyes::fillSpriteArrays(single, twice);
        EXPECT_EQ(ids(single), r.single);
        EXPECT_EQ(ids(twice), r.twice);
    }
}

TEST_F(eyesTest, FirstTickDrawsAFreshCountdownAndBlinksFollowTheDoubleSequence) {
    make(true, false);
    EXPECT_TRUE(eyes.l_finishedBlinking && eyes.r_finishedBlinking && eyes.m_finishedBlinking);
    EXPECT_EQ(eyes.next_double_blink_index, 0);

    // Play long enough for several blinks; record each blink's length in ticks of the left eye.
    std::vector<int> blinkImages;  // images shown per blink
    std::vector<int> leftShown;
    int inBlink = 0;
    // The bound of 20000 updates, or 10000 ticks, only stops a stuck run; normally the break at 16
    // blinks ends the loop.
    for (int frame = 0; frame < 2 * 2000 * 5; ++frame) {
        eyes.update();
        if (frame == 1) {
            // First tick: everyone was finished, so a new pause was drawn, its blink the first entry.
            EXPECT_GE(eyes.l_timeToNextBlink, eyes.minTimeToNextBlink);
            EXPECT_LT(eyes.l_timeToNextBlink, eyes.maxTimeToNextBlink + eyes.overlapStrength);
            EXPECT_FALSE(eyes.doDouble);
            EXPECT_EQ(eyes.next_double_blink_index, 1);
        }
        if (frame % 2 != 1) continue;  // one tick every two frame steps
        const int shownNow = showing(eyes.l_render);
        if (shownNow >= 0) {
            ++inBlink;
            leftShown.push_back(shownNow);
        } else if (inBlink > 0) {
            // A blink is recorded at the first empty tick after it. A double blink has no empty
            // tick between its halves, so it counts as one run of 10.
            blinkImages.push_back(inBlink);
            inBlink = 0;
        }
        if (blinkImages.size() == 16) break;
    }
    ASSERT_EQ(blinkImages.size(), 16u);
    std::vector<int> expected;
    for (bool d : blinkingEyes::double_blink_sequence) expected.push_back(d ? 10 : 5);
    EXPECT_EQ(blinkImages, expected);
    EXPECT_EQ(blinkImages[2], 10) << "the third blink is the first double one";
    EXPECT_EQ(std::vector<int>(leftShown.begin(), leftShown.begin() + 5), (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(eyesTest, PauseBetweenBlinksAndEyesStartTogether) {
    make(true, true);
    eyes.update();
    eyes.update();  // first tick: fresh countdowns
    const int l = eyes.l_timeToNextBlink, r = eyes.r_timeToNextBlink, m = eyes.m_timeToNextBlink;
    // One shared base, each eye up to overlapStrength - 1 ticks later.
    EXPECT_LE(std::max({l, r, m}) - std::min({l, r, m}), eyes.overlapStrength - 1);
    // The left eye closes after exactly its countdown (+1) ticks.
    int ticks = 0;
    // The cap keeps the loop from hanging if the eye never closes.
    while (showing(eyes.l_render) < 0 && ticks < 1000) {
        eyes.update();
        eyes.update();
        ++ticks;
    }
    EXPECT_EQ(ticks, l + 1);
    EXPECT_EQ(showing(eyes.l_render), 0);
}

TEST_F(eyesTest, EyesThatTakeNoPartNeverHoldUpTheNextCountdown) {
    make(false, false);
    EXPECT_TRUE(eyes.r_finishedBlinking);
    int countdowns = 0, lastIndex = eyes.next_double_blink_index;
    for (int frame = 0; frame < 4000; ++frame) {
        eyes.update();
        // Each new countdown advances the index, so a change in it counts one.
        if (eyes.next_double_blink_index != lastIndex) {
            ++countdowns;
            lastIndex = eyes.next_double_blink_index;
        }
        EXPECT_TRUE(eyes.r_finishedBlinking && eyes.m_finishedBlinking);
        EXPECT_EQ(showing(eyes.r_render), -1);
    }
    EXPECT_GE(countdowns, 4);  // 4000 steps hold at least four pauses of at most 482 steps plus blinks
}

TEST_F(eyesTest, SetStateShowsOnlyTheTakingPartEyes) {
    make(true, false);
    // Made visible by hand so that the hiding call can be seen to leave the middle eye alone.
    eyes.m_render->setVisible(true);
    eyes.setState(false);
    EXPECT_FALSE(eyes.l_render->visible());
    EXPECT_FALSE(eyes.r_render->visible());
    EXPECT_TRUE(eyes.m_render->visible());
    eyes.setState(true);
    EXPECT_TRUE(eyes.l_render->visible() && eyes.r_render->visible());
}

}  // namespace
