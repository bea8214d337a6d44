// The score screen in the real main scene, headless: the four columns and the
// empty-table sign as shown (and traced), the one-time repair, the eyes' first
// blink, and the back button's click and its long hold that asks to send the
// debug mail over this screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Prefs.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Url.hpp"
#include "scores/emailLog.hpp"
#include "scores/gameCenter.hpp"
#include "screens/dialog.hpp"
#include "screens/globalController.hpp"
#include "screens/scoreMenu.hpp"
#include "sprites/movie.hpp"
#include "support/StagedGame.hpp"

namespace {

using game::gameCenter;
using game::scoreMenu;
using platform::App;
using platform::TouchPhase;
using platform::Vec2;

struct Slot {
    uint32_t score;
    uint64_t date;  // YYYYMMDDhhmmss
};

class ScoreScreen : public testsupport::StagedGame {
protected:
    void start(const std::vector<Slot>& slots, int count, int w = 1280, int h = 720) {
        startGame(testsupport::stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "), w, h);
        for (size_t i = 0; i < slots.size(); ++i) {
            gameCenter::setLocalScore(int(i), slots[i].score);
            gameCenter::setLocalDate(int(i), slots[i].date);
            gameCenter::setLocalName(int(i), "someone");
        }
        gameCenter::setLocalScoreCount(count);
        App::instance().runFrames(2);
        menu = scoreMenu::getInstance();
        flow = game::globalController::getInstance();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(flow, nullptr);
        flow->toScoreMenu();
    }

    void frameWithTouch(Vec2 at, TouchPhase phase) {
        App::instance().setInputHook([at, phase](int64_t, platform::FrameEvents& ev) {
            ev.pointers.push_back({0, at, phase});
        });
        App::instance().runFrames(1);
        App::instance().setInputHook({});
    }
    Vec2 backButton() const {
        const auto& b = menu->main_button;
        return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    }
    static std::string text(const platform::TextLabel* l) { return l ? l->text() : "(no label)"; }

    scoreMenu* menu = nullptr;
    game::globalController* flow = nullptr;
};

TEST_F(ScoreScreen, ColumnsListTheStoredCountOfRowsOrTheSignWhenEmpty) {
    struct Case {
        std::vector<Slot> slots;
        int count;
        const char *rank, *name, *distance, *date, *sign;
    };
    const Case cases[] = {
        {{{1234, 20160305140509}}, 1, "1.\n", "me\n", "1234 cm\n", "2016-03-05\n", ""},
        // Three slots hold scores but the stored count says two: two rows.
        {{{2147483647, 99990101000000}, {900, 20150731235959}, {5, 20260102030405}},
         2,
         "1.\n2.\n",
         "me\nme\n",
         "2147483647 cm\n900 cm\n",
         "9999-01-01\n2015-07-31\n",
         ""},
        {{}, 0, "", "", "", "", scoreMenu::kEmptySign},
    };
    for (const Case& c : cases) {
        platform::Prefs::resetInMemory();
        start(c.slots, c.count);
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(text(menu->textRank), c.rank);
        EXPECT_EQ(text(menu->textName), c.name);
        EXPECT_EQ(text(menu->textScore), c.distance);
        EXPECT_EQ(text(menu->textDate), c.date);
        EXPECT_EQ(menu->sign->visible(), *c.sign != 0);
        for (const platform::TextLabel* l : {menu->textRank, menu->textName, menu->textScore, menu->textDate})
            EXPECT_TRUE(l->visible());
        const nlohmann::json shown = menu->traceState();
        EXPECT_EQ(shown["rank"], c.rank);
        EXPECT_EQ(shown["distance"], c.distance);
        EXPECT_EQ(shown["date"], c.date);
        EXPECT_EQ(shown["sign"], c.sign);
        EXPECT_EQ(flow->activeCamera(), "score");
    }
}

TEST_F(ScoreScreen, TheKnownBadBestScoreIsRepairedOnTheFirstOpeningOnly) {
    start({{19432, 20150701120000}, {777, 20150702120000}}, 2);
    EXPECT_EQ(gameCenter::getLocalScore(0), 777u);
    EXPECT_EQ(platform::Prefs::getInt(scoreMenu::kRepairKey), 1);
    EXPECT_EQ(text(menu->textScore), "777 cm\n777 cm\n");
    menu->setMenuState(false);
    gameCenter::setLocalScore(0, 19432);
    menu->setMenuState(true);
    EXPECT_EQ(gameCenter::getLocalScore(0), 19432u);
}

TEST_F(ScoreScreen, TheEyesOpenAtOnceAndFirstBlinkOnStep19) {
    start({}, 0);
    // Shown from the end of their clip (open eyes) until the first blink starts it over.
    EXPECT_EQ(menu->blink->currentImage, 5);
    App::instance().runFrames(18);
    EXPECT_EQ(menu->blink->currentImage, 5);
    EXPECT_FALSE(menu->blink->isPlaying);
    App::instance().runFrames(1);
    EXPECT_TRUE(menu->blink->isPlaying);
    EXPECT_LT(menu->blink->currentImage, 5);
    EXPECT_EQ(menu->blink->getCurrentClipName(), "scores_blink");
    EXPECT_GE(menu->nextBlinkTime, 5 - scoreMenu::kBlinkStep);
    EXPECT_LE(menu->nextBlinkTime, 10);
}

TEST_F(ScoreScreen, TheBackButtonLeadsToTheTitleScreenAndEmptiesTheMailLog) {
    start({{1234, 20160305140509}}, 1);
    EXPECT_NE(game::emailLog::emailText().find("updating the local in the scores menu: 1"), std::string::npos);
    frameWithTouch(backButton(), TouchPhase::Began);
    frameWithTouch(backButton(), TouchPhase::Ended);
    EXPECT_EQ(flow->activeCamera(), "main");
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->shown());
    EXPECT_FALSE(menu->textRank->visible());
    EXPECT_EQ(game::emailLog::emailText(), "");
}

TEST_F(ScoreScreen, HoldingTheButtonOverFiveSecondsAsksToMailTheLogOverThisScreen) {
    start({{1234, 20160305140509}}, 1);
    game::dialog* box = game::dialog::getInstance();
    ASSERT_NE(box, nullptr);
    frameWithTouch(backButton(), TouchPhase::Began);
    for (int k = 0; k < 300; ++k) frameWithTouch(backButton(), TouchPhase::Stationary);
    EXPECT_EQ(box->status, game::dialogStatus::gone);
    // The 302nd step with the finger still down opens the question; lifting the
    // finger then is not a click on the screen under it.
    frameWithTouch(backButton(), TouchPhase::Stationary);
    EXPECT_EQ(box->status, game::dialogStatus::appearing);
    EXPECT_EQ(box->text->text(), "Send debugging email?");
    EXPECT_EQ(box->parentMenu, menu);
    EXPECT_FALSE(menu->enabled());
    EXPECT_TRUE(menu->shown());
    frameWithTouch(backButton(), TouchPhase::Ended);
    EXPECT_EQ(flow->activeCamera(), "score");

    for (int k = 0; k < 40 && box->status != game::dialogStatus::here; ++k) App::instance().runFrames(1);
    ASSERT_EQ(box->status, game::dialogStatus::here);
    const auto& yes = box->yes_button;
    const Vec2 at{(yes.minX + yes.maxX) / 2, (yes.minY + yes.maxY) / 2};
    platform::Url::clearOpened();
    frameWithTouch(at, TouchPhase::Began);
    frameWithTouch(at, TouchPhase::Ended);
    for (int k = 0; k < 40 && box->status != game::dialogStatus::gone; ++k) App::instance().runFrames(1);
    ASSERT_EQ(platform::Url::opened().size(), 1u);
    const std::string& url = platform::Url::opened()[0];
    const std::string head =
        "mailto:" + std::string(game::emailLog::supportAddress()) + "?subject=%5BZQDEBUG%5DfromScores&body=";
    EXPECT_EQ(url.substr(0, head.size()), head);
    EXPECT_NE(url.find("%0Aupdating%20the%20local%20in%20the%20scores%20menu%3A%201"), std::string::npos);
    EXPECT_EQ(url.find('+'), std::string::npos);
    // The screen has its frame step back and stays where it was.
    EXPECT_TRUE(menu->enabled());
    EXPECT_EQ(flow->activeCamera(), "score");
}

TEST_F(ScoreScreen, EyesAndButtonStandOnTheirPicturesOnEveryScreenShape) {
    // The phone backgrounds are stretched by the widening factor: the eyes must
    // follow the sockets painted on them, and the button's rectangle the button.
    struct Shape {
        int w, h;
    };
    float eyesInPicture = 0;
    for (Shape s : {Shape{960, 640}, Shape{1280, 720}, Shape{1440, 720}, Shape{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        platform::Prefs::resetInMemory();
        start({}, 0, s.w, s.h);
        const bool tablet = float(s.w) / float(s.h) < 1.4f;
        // The background's x scale over its y scale is the stretch the eyes share.
        const platform::Vec3 bg = menu->bgs[0]->gameObject().transform().localScale();
        const float stretch = bg.x / bg.y;
        const platform::Vec3 eyes = menu->blink->transform().localPosition();
        const platform::Vec3 eyeScale = menu->blink->transform().localScale();
        EXPECT_NEAR(eyeScale.x / eyeScale.y, stretch, 1e-4f);
        if (!tablet) {
            const float x = eyes.x / stretch;
            if (eyesInPicture == 0) eyesInPicture = x;
            EXPECT_NEAR(x, eyesInPicture, 1e-4f);
        }
        // The rectangle is the drawn button: its centre is the sprite's place in pixels.
        const platform::Vec3 at = menu->main_sprite->transform().position();
        const float half = float(s.h) / 2;
        const Vec2 centre = backButton();
        EXPECT_NEAR(centre.x, (float(s.w) / float(s.h) + at.x) * half, 2.0f);
        EXPECT_NEAR(centre.y, (at.y + 1) * half, 2.0f);
        EXPECT_GT(menu->main_button.maxX - menu->main_button.minX, 0.3f * half);
    }
}

}  // namespace
