// The real main scene, headless, on staged level pieces: items met on the
// course, and the three timed statuses from their start to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/partRecords.hpp"
#include "course/sceneController.hpp"
#include "objects/item.hpp"
#include "platform/App.hpp"
#include "platform/AudioClip.hpp"
#include "platform/AudioSource.hpp"
#include "platform/GameObject.hpp"
#include "platform/NullAudio.hpp"
#include "platform/Renderer.hpp"
#include "player/player.hpp"
#include "sound/soundController.hpp"
#include "sprites/clouds.hpp"
#include "sprites/movie.hpp"
#include "support/StagedGame.hpp"

namespace {

using course::collectType;
using course::playerStatus;
using platform::App;

/// Pieces 4 long whose floor is 6.4 long: each overlaps the gap to the next,
/// so the ball rolls on for as long as a test needs. The start piece is 20
/// long and holds `startParts` too (each entry ends with a space).
std::string endlessFloor(const std::string& startParts) {
    // The four blocks start 6.4 apart, so they join without a gap. The last runs from 19.2 to
    // 25.6, which carries the floor 5.6 past the end of the 20-long start piece.
    std::string text =
        "start_0:0:0:20:0:7:block_0_0.4_2 block_6.4_0.4_2 block_12.8_0.4_2 block_19.2_0.4_2 " + startParts + "\n";
    for (int bucket : {0, 1, 2, 9, 10})
        text += "floor_" + std::to_string(bucket) + ":0:0:4:0:" + std::to_string(bucket) + ":block_0_0.4_2 \n";
    return text;
}

// A missing clip counts as hidden, so a check for false also holds when the clip was never
// created. Only the clip pointer itself is checked for null here.
bool visible(const game::movie* m) { return m && m->gameObject().renderer()->visible(); }

// Counts the plays with this name since the last clearPlays. Because start clears the list, a
// count covers one staged run and not the cases before it.
int playsOf(const std::string& name) {
    int n = 0;
    for (const auto& play : platform::nullAudio()->plays()) n += play.name == name;
    return n;
}

// Each test stages a course with start, then moves the game on one frame at a time with frame. The
// held_ flag remembers the last pointer event sent, so a press can last over many frames.
class ItemRun : public testsupport::StagedGame {
protected:
    void TearDown() override {
        App::instance().setInputHook({});  // it points at this fixture
        StagedGame::TearDown();
    }

    void start(const std::string& startParts) {
        // The hook goes before held_ is reset. A leftover hook that still wanted the area held
        // would see held_ as false and send a touch into the new run.
        App::instance().setInputHook({});
        held_ = false;
        platform::nullAudio()->clearPlays();
        startGame(endlessFloor(startParts));
        ASSERT_NE(p, nullptr);
        App::instance().runFrames(1);
        ASSERT_NE(p->sceneController, nullptr);
        sound = ::soundController::getInstance();
        ASSERT_NE(sound, nullptr);
    }

    /// A status start drops the course ahead, so the status piece follows a gap
    /// at the end of what was built: a short press jumps it (the copter hovers).
    bool press(float gapAt) const {
        // With the copter, the area is held below y 1.2 and let go above it, so the ball hovers
        // around that height. Otherwise the press covers 0.8 units, from 0.5 before the gap to 0.3
        // past it; for a gap at 30 that is x 29.5 to 30.3.
        if (p->status == playerStatus::copter) return p->motion.pos.y < 1.2f;
        return p->motion.pos.x > gapAt - 0.5f && p->motion.pos.x < gapAt + 0.3f;
    }

    /// One frame; the jump area is held while `down`.
    void frame(bool down = false) {
        // The wanted state is captured by value, so the hook is set again for each frame.
        App::instance().setInputHook([down, this](int64_t, platform::FrameEvents& ev) {
            // An event is sent only on a change: holding for ten frames gives one Began in the
            // first and nothing in the other nine, and the Ended comes with the first frame that
            // lets go. Updating held_ here also keeps a repeated call of the hook from sending the
            // event twice.
            if (down != held_) {
                ev.pointers.push_back(
                    {0, {640, 200}, down ? platform::TouchPhase::Began : platform::TouchPhase::Ended});
                held_ = down;
            }
        });
        App::instance().runFrames(1);
    }

    course::objectCollection& items() { return p->sceneController->collection(course::items); }

    ::soundController* sound = nullptr;
    bool held_ = false;
};

TEST_F(ItemRun, TheBallCollectsTheItemOnItsPath) {
    struct Case {
        const char* what;
        const char* part;
        int health;
        int healthAfter;
        int coins;
        const char* sound;
    };
    // The ball rolls at y 0.6; the requests stand past the first 15 units, where
    // the course first places one at full health.
    const Case cases[] = {
        {"a heart gives a heart back", "item_6_0.62_3 ", 2, 3, 0, "heart"},
        {"a giant coin gives 100 coins", "item_6_0.62_6 ", 3, 3, 100, "collectCoin"},
        {"a request gives a heart while one is missing", "item_16_0.62_0 ", 2, 3, 0, "heart"},
        {"a request gives a power-up at full health", "item_16_0.62_0 ", 3, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.part);
        // Health is set before the wait for the item, because the outcome of a request depends on
        // it: the same part is expected to give a heart at 2 and a power-up at 3.
        p->health = c.health;
        // Reads the item's x from its own text. Skipping the five characters of "item_" leaves
        // "16_0.62_0 " for the request, and stof stops at the underscore, giving 16. A part with
        // another prefix would need another offset.
        const float x = std::stof(std::string(c.part).substr(5));
        const int coins = p->run.runCoins;
        int f = 0;
        // The frame count runs on into the next loop, so the item has 900 frames to appear and the
        // whole approach ends by frame 1200. An item that does not come fails the check below
        // instead of hanging the test.
        for (; f < 900 && items().currentObjectsLength == 0; ++f) frame();
        ASSERT_EQ(items().currentObjectsLength, 1) << "live once it comes into view";
        const auto* live = dynamic_cast<game::item*>(items().getCurrentObject(0));
        ASSERT_NE(live, nullptr);
        // The type is copied while the item is live, since it has been released by the time it is
        // compared. For a request this is the kind it turned into, not the request itself.
        const collectType placed = live->type();
        EXPECT_TRUE(live->gameObject().renderer()->visible());
        for (; f < 1200 && p->motion.pos.x < x + 0.5f; ++f) frame();
        ASSERT_FALSE(p->dying.isDying);
        EXPECT_EQ(items().currentObjectsLength, 0) << "collected and released";
        // The released item must be back among the waiting ones: their number equals the size of
        // the pool again, so no slot has been lost.
        EXPECT_EQ(items().waitingObjectsLength, items().getArrayLength());
        EXPECT_EQ(p->health, c.healthAfter);
        EXPECT_EQ(p->run.runCoins - coins, c.coins);
        // An empty sound marks the case whose power-up is not fixed. It accepts any of the three
        // timed kinds and checks that a status began less than a second ago.
        if (*c.sound) {
            EXPECT_EQ(playsOf(c.sound), 1);
        } else {
            EXPECT_TRUE(placed == collectType::magnet || placed == collectType::copter || placed == collectType::metal);
            EXPECT_NE(p->status, playerStatus::normal);
            EXPECT_GT(p->powerUp.statusTime, game::player::statusMaxTime - 1);
        }
    }
}

TEST_F(ItemRun, EachStatusRunsEighteenSecondsWithTheCountdownAtTheEnd) {
    struct Case {
        collectType type;
        playerStatus status;
        const char* sound;
        const char* loop;  ///< the background clip; empty for none
    };
    const Case cases[] = {
        {collectType::magnet, playerStatus::magnet, "collectItem", "bg_magnet"},
        {collectType::copter, playerStatus::copter, "collectItem", "bg_copter"},
        {collectType::metal, playerStatus::metal, "collectMetal", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        start("");
        course::sceneController& course = *p->sceneController;
        // All three flags start as true so that the checks below can tell which one the status
        // start clears. For the magnet, only the magnet flag may turn false while the other two
        // stay true.
        course.alreadyAddedMagnetPiece = course.alreadyAddedCopterPiece = course.alreadyAddedMetalPiece = true;
        p->collectItem(c.type);
        // Read after collectItem and before the next frame. The status start has just dropped the
        // course ahead, so this is the right end of what remains, where the gap will be; an
        // earlier reading would give the end of the dropped course.
        const float gapAt = course.currentRightPoint;

        EXPECT_EQ(p->status, c.status);
        EXPECT_EQ(p->powerUp.statusTime, 18);
        EXPECT_EQ(playsOf(c.sound), 1);
        EXPECT_EQ(p->powerUp.metalPower, c.status == playerStatus::metal);
        EXPECT_EQ(visible(p->clips.ball), c.status != playerStatus::metal);
        EXPECT_EQ(visible(p->clips.item), c.status != playerStatus::metal) << "the magnet or the propeller";
        if (c.status == playerStatus::magnet) {
            EXPECT_EQ(p->clips.item->clipId, p->clips.clip_magnet_effect);
            EXPECT_EQ(p->clips.ball->clipId, p->clips.clip_ball_magnets[size_t(p->ballType)]);
        }
        if (c.status == playerStatus::copter) {
            EXPECT_EQ(p->clips.item->clipId, p->clips.clip_copter_effect);
        }
        if (c.status == playerStatus::metal) {
            EXPECT_EQ(p->clips.character->clipId, p->clips.clip_playerC_item);
        }
        EXPECT_EQ(course.alreadyAddedMagnetPiece, c.status != playerStatus::magnet);
        EXPECT_EQ(course.alreadyAddedCopterPiece, c.status != playerStatus::copter);
        EXPECT_EQ(course.alreadyAddedMetalPiece, c.status != playerStatus::metal);
        EXPECT_EQ(course.placeHolderCollection.currentObjectsLength, 0) << "the course ahead was dropped";
        ASSERT_NE(sound->bgSource, nullptr);
        if (*c.loop) {
            ASSERT_NE(sound->bgSource->clip(), nullptr);
            EXPECT_EQ(sound->bgSource->clip()->name(), c.loop);
            EXPECT_TRUE(sound->bgSource->isPlaying());
        }
        ASSERT_NE(game::clouds::topClouds(), nullptr);
        EXPECT_EQ(game::clouds::topClouds()->enabled(), c.status == playerStatus::copter) << "top clouds";

        // Counted down in living play.
        int frames = 0, shown3 = -1, shown2 = -1, shown1 = -1;
        // The limit of 1200 frames lies above the expected 1080, so a status that never ends fails
        // the count below and does not loop forever.
        while (p->status == c.status && frames < 1200) {
            frame(press(gapAt));
            ++frames;
            ASSERT_FALSE(p->dying.isDying) << frames;
            // The frame that ends the status is already counted, but its countdown is not looked
            // at, since the number belongs to a running status.
            if (p->status != c.status) break;
            const int n = p->powerUp.currentCountDownNumber;
            if (n != -1) {
                EXPECT_TRUE(visible(p->clips.countdown));
            }
            // Only the first frame showing each number is kept. The 3 is due with 3 of the 18
            // seconds left, which is after 15 seconds or 900 frames; the 2 and the 1 follow 60
            // frames apart.
            if (n == 3 && shown3 < 0) shown3 = frames;
            if (n == 2 && shown2 < 0) shown2 = frames;
            if (n == 1 && shown1 < 0) shown1 = frames;
        }
        EXPECT_NEAR(frames, 18 * 60, 2);
        EXPECT_NEAR(shown3, 15 * 60, 2) << "3 s left";
        EXPECT_NEAR(shown2, 16 * 60, 2);
        EXPECT_NEAR(shown1, 17 * 60, 2);
        EXPECT_EQ(p->status, playerStatus::normal);
        EXPECT_EQ(p->powerUp.statusTime, -1);
        EXPECT_FALSE(p->powerUp.metalPower);
        EXPECT_TRUE(visible(p->clips.ball));
        EXPECT_FALSE(visible(p->clips.item));
        EXPECT_FALSE(visible(p->clips.countdown));
        EXPECT_FALSE(sound->bgSource->isPlaying());
    }
}

// Each obstacle is met twice, once plain and once with the power. The plain cases collect a heart
// at full health, which starts no status, so a difference in coins or health comes from the power
// alone.
TEST_F(ItemRun, TheMagnetPullsHighCoinsAndMetalRollsOverSpikes) {
    struct Case {
        const char* what;
        const char* parts;
        course::collectionType pool;
        collectType power;
        float collectAt;  ///< the ball's x when it gets the power, with the row or strip on the course
        float passed;     ///< the ball's x once past them
        int coins;
        int health;
    };
    // The power comes once the floor beyond the row or strip is built, so the
    // course dropped at a status start lies further on (spikes keep 20 units
    // from the run start anyway).
    const Case cases[] = {
        {"coins a unit up, plain", "coinCol_13_1.6_2_5_0_1_15_1.6 ", course::coinCols, collectType::heart, 12, 16.5f, 0,
         3},
        {"coins a unit up, magnet", "coinCol_13_1.6_2_5_0_1_15_1.6 ", course::coinCols, collectType::magnet, 12, 16.5f,
         100, 3},
        {"spikes on the floor, plain", "spikes_21_0.43_1_0 ", course::spikess, collectType::heart, 18, 22.5f, 0, 2},
        {"spikes on the floor, metal", "spikes_21_0.43_1_0 ", course::spikess, collectType::metal, 18, 22.5f, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.parts);
        for (int f = 0; f < 900 && p->motion.pos.x < c.collectAt; ++f) frame();
        // The row or strip must be live before the power comes, because a status start drops the
        // pieces still waiting ahead and the ball would then have nothing to meet.
        ASSERT_EQ(p->sceneController->collection(c.pool).currentObjectsLength, 1);
        p->collectItem(c.power);
        ASSERT_GT(p->sceneController->placeHolderCollection.rightestSetX, c.passed) << "the floor ahead is built";
        // Taken after the power is collected, so coins picked up on the way there do not count.
        const int coins = p->run.runCoins;
        for (int f = 0; f < 900 && p->motion.pos.x < c.passed; ++f) frame();
        ASSERT_FALSE(p->dying.isDying);
        EXPECT_EQ(p->run.runCoins - coins, c.coins);
        EXPECT_EQ(p->health, c.health);
    }
}

TEST_F(ItemRun, ANewStatusReplacesTheRunningOne) {
    start("");
    p->collectItem(collectType::copter);
    // 960 frames are 16 of the 18 seconds, late enough for the countdown to show and too early for
    // the status to end. The gap position of 0 plays no part, as press looks only at the height
    // while the copter runs.
    for (int f = 0; f < 60 * 16; ++f) frame(press(0));
    ASSERT_EQ(p->status, playerStatus::copter);
    ASSERT_NE(p->powerUp.currentCountDownNumber, -1) << "in its countdown";
    p->collectItem(collectType::magnet);
    EXPECT_EQ(p->status, playerStatus::magnet);
    EXPECT_EQ(p->powerUp.statusTime, 18);
    EXPECT_FALSE(visible(p->clips.countdown));
    EXPECT_EQ(p->powerUp.currentCountDownNumber, -1);
    EXPECT_EQ(p->clips.item->clipId, p->clips.clip_magnet_effect);
    EXPECT_FLOAT_EQ(p->clips.item->tempColor.a, 1) << "the fading propeller's alpha is not carried over";
}

TEST_F(ItemRun, TheMetalRiderIgnoresTheMetalItem) {
    start("");
    p->type = game::playerType::playerC;
    // Resetting the status gives this rider metal power while the status stays normal, so
    // metalPower alone does not mean that a timed status is running.
    p->resetStatus(false);
    ASSERT_TRUE(p->powerUp.metalPower);
    course::sceneController& course = *p->sceneController;
    const int pending = course.placeHolderCollection.currentObjectsLength;
    // Without pieces waiting ahead, the last check would hold even if the course had been dropped.
    ASSERT_GT(pending, 0);
    p->collectItem(collectType::metal);
    EXPECT_EQ(p->status, playerStatus::normal);
    EXPECT_EQ(p->powerUp.statusTime, -1);
    EXPECT_EQ(playsOf("collectMetal"), 0);
    EXPECT_EQ(course.placeHolderCollection.currentObjectsLength, pending) << "the course ahead stays";
}

}  // namespace

namespace {

TEST_F(ItemRun, AnItemReachingADyingBallCreditsCoinsOnly) {
    struct Case {
        const char* what;
        const char* part;
        int coins;
    };
    const Case cases[] = {
        {"a heart", "item_6_0.62_3 ", 0},
        {"a copter", "item_6_0.62_1 ", 0},
        {"a power-up request", "item_16_0.62_0 ", 0},
        {"a giant coin", "item_6_0.62_6 ", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.part);
        int f = 0;
        for (; f < 900 && items().currentObjectsLength == 0; ++f) frame();
        ASSERT_EQ(items().currentObjectsLength, 1);
        const auto* live = dynamic_cast<game::item*>(items().getCurrentObject(0));
        ASSERT_NE(live, nullptr);
        // The item leaves the "there" state when it starts towards the ball. The hit has to come
        // after that point, so that the item is already in flight when the ball begins to die.
        for (; f < 1200 && live->obj.status == game::collectStatus::there; ++f) frame();
        ASSERT_NE(live->obj.status, game::collectStatus::there) << "on its way to the ball";
        // The last heart goes while the item is in flight.
        p->health = 1;
        ASSERT_TRUE(p->getHurt(false));
        ASSERT_TRUE(p->dying.isDying);
        const int coins = p->run.runCoins;
        // Coins are noted and the sounds cleared after the hit, so what follows is due to the
        // item's arrival and not to the hit or the approach.
        platform::nullAudio()->clearPlays();
        for (int k = 0; k < 120 && live->obj.status != game::collectStatus::gone; ++k) frame();
        EXPECT_EQ(live->obj.status, game::collectStatus::gone) << "it still arrived";
        EXPECT_EQ(p->health, 0);
        EXPECT_EQ(p->status, playerStatus::normal);
        EXPECT_EQ(p->powerUp.statusTime, -1);
        // The coin sound is left out of this sum, because the giant coin is still credited to a
        // dying ball.
        EXPECT_EQ(playsOf("collectItem") + playsOf("heart") + playsOf("bg_copter") + playsOf("bg_magnet"), 0);
        EXPECT_EQ(p->run.runCoins - coins, c.coins);
    }
}

}  // namespace

namespace {

TEST_F(ItemRun, APartListingACoinAndAPowerUpIsNeverAPowerUpDuringAStatus) {
    start("");
    course::sceneController& course = *p->sceneController;
    course.alreadyAddedMagnetPiece = course.alreadyAddedCopterPiece = course.alreadyAddedMetalPiece = true;
    p->collectItem(collectType::copter);
    ASSERT_EQ(p->status, playerStatus::copter);
    course::objectCollection& pool = items();
    // A coin or a power-up request, one draw each time the course meets it.
    const course::itemPart part({p->motion.pos.x + 5, 2}, {collectType::coin, collectType::magnet});
    int placed = 0, declined = 0;
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE(k);
        if (!pool.addObject(part, part.pos)) {
            ++declined;
            continue;
        }
        ++placed;
        const auto* it = dynamic_cast<game::item*>(pool.lastAddedObject);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->type(), collectType::coin) << "no power-up (nor its heart) while a status runs";
        // A placed object first joins the invisible list. Showing the newest one and then removing
        // it gives its slot back, so sixty rounds do not use up the pool. No frames run in
        // between, so the copter status cannot run out.
        pool.showObject(pool.invisibleObjectsLength - 1);
        pool.removeObject(pool.currentObjectsLength - 1);
    }
    EXPECT_GT(placed, 0) << "the coin draws are placed";
    EXPECT_GT(declined, 0) << "the request draws are not";
}

// The magnet ball throbs but stays a solid ball: over two flicker periods its colour
// swings towards blue and back while it is never see-through. The invisible ball keeps
// its own faint flicker.
TEST_F(ItemRun, TheMagnetBallThrobsWithoutFading) {
    struct Case {
        const char* what;
        game::ballType ball;
        // Bounds for the alpha over all sampled frames. A pair of 1 and 1 demands full opacity in
        // each frame, while 0 and 0.1 lets the invisible ball flicker faintly.
        float minAlpha, maxAlpha;
        bool tinted;
    };
    const Case cases[] = {
        {"the first ball", game::ballType::ballA, 1, 1, true},
        {"a big ball with its own magnet look", game::ballType::ballH, 1, 1, true},
        {"the invisible ball", game::ballType::ballX, 0, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("");
        // The ball is chosen before the magnet is collected, because the status start picks the
        // magnet look by ball type.
        p->ballType = c.ball;
        p->collectItem(collectType::magnet);
        ASSERT_EQ(p->status, playerStatus::magnet);
        // The starting values lie outside the range of 0 to 1, so the first frame replaces both
        // the low and the high ones.
        float lowAlpha = 2, highAlpha = -1, lowRed = 2, highRed = -1;
        for (int f = 0; f < 60; ++f) {
            frame();
            ASSERT_EQ(p->status, playerStatus::magnet);
            const platform::Color col = p->clips.ball->tempColor;
            lowAlpha = std::min(lowAlpha, col.a);
            highAlpha = std::max(highAlpha, col.a);
            lowRed = std::min(lowRed, col.r);
            highRed = std::max(highRed, col.r);
        }
        EXPECT_GE(lowAlpha, c.minAlpha);
        EXPECT_LE(highAlpha, c.maxAlpha);
        if (c.tinted) {
            // A swing towards blue shows as a fall in red, so red must drop below 0.8 at some
            // point and also be seen near 1. The invisible ball is excused from this check.
            EXPECT_LT(lowRed, 0.8f) << "the throb shows";
            EXPECT_GT(highRed, 0.95f) << "and comes back to the ball's own colours";
        }
    }
}

}  // namespace
