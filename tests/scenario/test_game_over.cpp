// The game-over screen in the main scene, headless: a run that ends (the ball
// rolls into the first pit, nobody jumps) brings it up; the revive countdown,
// paid revives at rising prices, every way out saving the run's distance once,
// and the store suggestion's counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Transform.hpp"
#include "player/player.hpp"
#include "player/wallet.hpp"
#include "scene/Scenes.hpp"
#include "scores/emailLog.hpp"
#include "scores/gameCenter.hpp"
#include "screens/dialog.hpp"
#include "screens/end.hpp"
#include "screens/globalController.hpp"
#include "screens/pause.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using game::dialogStatus;
using game::end;
using game::endStatus;
using platform::App;
using platform::FrameEvents;
using platform::TouchPhase;
using platform::Vec2;

class GameOver : public testsupport::MainSceneTest {
protected:
    void load() {
        loadMainScene(1280, 720, "game");
        over = end::findInstance();
        box = game::dialog::findInstance();
        flow = game::globalController::getInstance();
        ASSERT_TRUE(over && box && flow);
    }
    void frame(std::vector<FrameEvents::Pointer> pointers = {}, bool back = false, std::vector<std::string> keys = {},
               int notice = -1) {
        step(std::move(pointers), notice, back, std::move(keys));
    }
    /// Runs until the screen has arrived after the run ends (it appears in 10 steps).
    void untilHere(int maxFrames = 4000) {
        for (int f = 0; f < maxFrames && over->status != endStatus::here; ++f) frame();
        ASSERT_EQ(over->status, endStatus::here);
    }
    /// Runs until the dialog box waits for an answer.
    void untilDialog() {
        for (int f = 0; f < 60 && box->status != dialogStatus::here; ++f) frame();
        ASSERT_EQ(box->status, dialogStatus::here);
    }
    /// Answers the open box (yes/ok with Return, no with the back key) and lets it go.
    void answer(bool yes) {
        if (yes)
            frame({}, false, {"return"});
        else
            frame({}, true);
        for (int f = 0; f < 30 && box->status != dialogStatus::gone; ++f) frame();
        ASSERT_EQ(box->status, dialogStatus::gone);
    }
    void untilGone() {
        for (int f = 0; f < 30 && over->status != endStatus::gone; ++f) frame();
        ASSERT_EQ(over->status, endStatus::gone);
    }
    std::string label() const { return over->revive_countdown->text(); }
    /// A best far beyond any short run, so a game-over is no new best.
    static void seedBest() {
        game::gameCenter::setLocalScore(0, 10'000'000);
        game::gameCenter::setLocalScoreCount(1);
    }

    end* over = nullptr;
    game::dialog* box = nullptr;
    game::globalController* flow = nullptr;
};

TEST_F(GameOver, CountdownLabelsChangeOnTheirStepsAndHoldingReviveStopsTheClock) {
    load();
    untilHere();
    // `here` step k leaves 3 - 0.016 k seconds.
    struct Step {
        int step;
        const char* label;
    };
    const Step table[] = {{1, "3"}, {62, "3"}, {63, "2"}, {124, "2"}, {126, "1"}, {187, "1"}, {188, "+"}};
    int done = 0;
    for (const Step& s : table) {
        frames(s.step - done);
        done = s.step;
        EXPECT_EQ(label(), s.label) << "step " << s.step;
    }
    EXPECT_LT(over->reviveTime, 0);

    // Next game-over: a finger held on the revive button stops the clock.
    tap(over->play_bounds);
    untilGone();
    untilHere();
    frames(70);
    ASSERT_EQ(label(), "2");
    const Vec2 at{(over->revive_bounds.minX + over->revive_bounds.maxX) / 2,
                  (over->revive_bounds.minY + over->revive_bounds.maxY) / 2};
    frame({{1, at, TouchPhase::Began}});
    const float held = over->reviveTime;
    for (int i = 0; i < 100; ++i) frame({{1, at, TouchPhase::Stationary}});
    EXPECT_FLOAT_EQ(over->reviveTime, held);
    EXPECT_EQ(label(), "2");
}

TEST_F(GameOver, ThreeRevivesAtRisingPricesThenNone) {
    load();
    seedBest();
    game::wallet::addCoins(10'000 - game::wallet::getCoinsAmount());
    struct Revive {
        int price;
        const char* question;
    };
    const Revive table[] = {{1000, "Recover for 1.000 coins?\nYou have %s coins.\n3 recoveries left."},
                            {3000, "Recover for 3.000 coins?\nYou have %s coins.\n2 recoveries left."},
                            {6000, "Recover for 6.000 coins?\nYou have %s coins.\n1 recovery left."}};
    const int scoresBefore = game::gameCenter::getLocalScoreCount();
    for (const Revive& r : table) {
        untilHere();
        const int wallet = game::wallet::getCoinsAmount();
        tap(over->revive_bounds);
        untilDialog();
        std::string expected = r.question;
        expected.replace(expected.find("%s"), 2, game::addDotsToNumber(wallet));
        EXPECT_EQ(box->text->text(), expected);
        answer(true);
        untilGone();
        // The price is taken once the panel has gone and the ball flies again.
        EXPECT_EQ(game::wallet::getCoinsAmount(), wallet - r.price);
        auto* p = game::player::getInstance();
        EXPECT_TRUE(p->cannonShootMode);
        EXPECT_FALSE(p->dying.isDying);
        EXPECT_EQ(p->health, 3);
    }
    // A paid revive hands no distance to the table.
    EXPECT_EQ(game::gameCenter::getLocalScoreCount(), scoresBefore);
    // The fourth game-over of the run: no countdown, the score saved at once.
    untilHere();
    EXPECT_EQ(label(), "+");
    EXPECT_EQ(game::gameCenter::getLocalScoreCount(), scoresBefore + 1);
    tap(over->revive_bounds);
    untilDialog();
    EXPECT_EQ(box->text->text(), "You can only recover\n3 times per game.");
    answer(true);
    // A new run counts from the first price again.
    tap(over->play_bounds);
    untilGone();
    untilHere();
    EXPECT_EQ(over->reviveCounter, 0);
}

TEST_F(GameOver, RefusalTexts) {
    load();
    untilHere();
    // The run's coins went in as the screen came up; 999 is what the wallet holds now.
    game::wallet::addCoins(999 - game::wallet::getCoinsAmount());
    tap(over->revive_bounds);
    untilDialog();
    EXPECT_EQ(box->text->text(), "Recovering costs 1.000 coins, but you\nonly have 999 coins.");
    answer(true);
    // The button keeps its pushed look and the clock stands still until a touch
    // lands outside it.
    frames(200);
    EXPECT_EQ(label(), "3");
    frame({{2, {5, 5}, TouchPhase::Began}});
    frame({{2, {5, 5}, TouchPhase::Ended}});
    frames(200);
    ASSERT_EQ(label(), "+");
    tap(over->revive_bounds);
    untilDialog();
    EXPECT_EQ(box->text->text(), "You can only recover\nduring the countdown.");
}

// Each way off the screen hands the run's distance to the table exactly once.
TEST_F(GameOver, EveryExitSavesTheDistanceOnce) {
    enum class Exit { countdown, decline, play, home, backKey, storeYes };
    struct Case {
        const char* name;
        Exit exit;
    };
    const Case table[] = {{"countdown end", Exit::countdown},
                          {"declined revive", Exit::decline},
                          {"play", Exit::play},
                          {"home", Exit::home},
                          {"back key", Exit::backKey},
                          {"store suggestion yes", Exit::storeYes}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        platform::Prefs::resetInMemory();
        load();
        seedBest();
        game::wallet::addCoins(5000);
        if (c.exit == Exit::storeYes) platform::Prefs::setInt("timesToNextDialogShowing", 0);
        const int before = game::gameCenter::getLocalScoreCount();
        untilHere();
        switch (c.exit) {
            case Exit::countdown:
                frames(200);
                break;
            case Exit::decline:
                tap(over->revive_bounds);
                untilDialog();
                answer(false);
                break;
            case Exit::play:
                tap(over->play_bounds);
                break;
            case Exit::home:
                tap(over->home_bounds);
                break;
            case Exit::backKey:
                // Neither the back key nor a trip to the background opens the pause over this screen.
                frame({}, false, {}, 1);
                frame({}, false, {}, 0);
                frame({}, true);
                EXPECT_EQ(int(game::pause::getInstance()->status), 0);
                break;
            case Exit::storeYes:
                untilDialog();
                EXPECT_EQ(box->text->text(), "Check out other characters\nwith new abilities?");
                answer(true);
                EXPECT_EQ(std::string(flow->activeCamera()), "store");
                EXPECT_EQ(over->status, endStatus::gone);
                break;
        }
        frames(30);
        EXPECT_EQ(game::gameCenter::getLocalScoreCount(), before + 1);
        EXPECT_EQ(game::gameCenter::getLocalScore(1), uint32_t(over->meters->targetPoints));
    }
}

TEST_F(GameOver, StoreSuggestionEveryTenQualifyingGameOvers) {
    load();
    seedBest();
    platform::Prefs::setInt("timesToNextDialogShowing", 10);
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        untilHere();
        frames(60);  // past the arms' time
        if (i <= 10) {
            EXPECT_EQ(platform::Prefs::getInt("timesToNextDialogShowing", -1), 10 - i);
            EXPECT_EQ(box->status, dialogStatus::gone);
            tap(over->play_bounds);
        } else {
            EXPECT_EQ(platform::Prefs::getInt("timesToNextDialogShowing", -1), 10);
            untilDialog();
            EXPECT_EQ(box->text->text(), "Check out other characters\nwith new abilities?");
            answer(false);
            tap(over->play_bounds);
        }
        untilGone();
    }
}

}  // namespace

namespace {

// Coins that reach the counter after the wallet was credited (they were still
// flying when the run ended) are credited as the screen leaves; the minutes of
// play are added once, however many game-overs the run has.
TEST_F(GameOver, LateCoinsAndPlayTimeAreCountedOnce) {
    load();
    seedBest();
    game::wallet::addCoins(10'000);
    untilHere();
    const int credited = game::wallet::getCoinsAmount();
    game::player::getInstance()->addRunCoins(20);  // an award's coins reaching the ball late
    tap(over->revive_bounds);
    untilDialog();
    answer(true);
    untilGone();
    EXPECT_EQ(game::wallet::getCoinsAmount(), credited + 20 - 1000);

    untilHere();
    auto* p = game::player::getInstance();
    // The run's minutes as the second game-over came up, not those of the first again on top.
    EXPECT_GT(over->addedPlayTime, 0);
    EXPECT_LE(over->addedPlayTime, p->run.playTime);
    EXPECT_NEAR(platform::Prefs::getFloat("playTime", 0), over->addedPlayTime, 1e-6);
}

}  // namespace

namespace {

// The new-best sign follows a dragging finger; a drag cut short by the back key
// does not outlive the screen, so the next game-over's buttons take taps.
TEST_F(GameOver, SignDragEndsWithTheScreen) {
    load();
    untilHere();
    ASSERT_TRUE(over->isNewHighscore);
    frames(120);  // the sign has glided in
    const auto& r = over->highscoreMonster_bounds;
    const Vec2 at{(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
    frame({{1, at, TouchPhase::Began}});
    ASSERT_TRUE(over->touchIsMusicSlider);
    const platform::Vec3 before = over->highscoreMonster->transform().localPosition();
    frame({{1, at + Vec2{-100, -60}, TouchPhase::Moved}});
    const platform::Vec3 moved = over->highscoreMonster->transform().localPosition();
    EXPECT_LT(moved.x, before.x);
    EXPECT_LT(moved.y, before.y);
    // The back key leaves while the finger is still down.
    frame({}, true);
    untilGone();
    game::gameCenter::setLocalScoreCount(0);
    game::gameCenter::setLocalScore(0, 0);
    untilHere();
    EXPECT_FALSE(over->touchIsMusicSlider);
    tap(over->play_bounds);
    EXPECT_EQ(over->status, endStatus::disappearing);
}

}  // namespace
