// The pause screen in the real main scene, headless, as a player uses it: opened
// by the corner, the back key and by going to the background; 17 steps in and 17
// out with the game dimmed to 0.35; resume, help over the pause, sound off and
// on, and home with the run's coins in the wallet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Renderer.hpp"
#include "platform/Resources.hpp"
#include "player/player.hpp"
#include "player/wallet.hpp"
#include "scene/Scenes.hpp"
#include "screens/globalController.hpp"
#include "screens/instructions.hpp"
#include "screens/pause.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using game::pauseStatus;
using platform::App;
using platform::FrameEvents;
using platform::TouchPhase;
using platform::Vec2;

class PauseScreen : public testsupport::MainSceneTest {
protected:
    void load(int w = 1280, int h = 720) {
        loadMainScene(w, h, "game");
        menu = game::pause::getInstance();
        course = course::sceneController::getInstance();
        flow = game::globalController::getInstance();
        help = game::instructions::findInstance();
        ASSERT_TRUE(menu && course && flow && help);
        frames(30);
        ASSERT_FALSE(course->pause_bool);
    }
    void frame(std::vector<FrameEvents::Pointer> pointers = {}, int notice = -1, bool back = false) {
        step(std::move(pointers), notice, back);
    }
    void tapCorner() {
        const Vec2 corner{20, float(platform::Screen::height()) - 20};
        frame({{1, corner, TouchPhase::Began}});
        frame({{1, corner, TouchPhase::Ended}});
    }
    /// The overlay's brightness (its vertex colour), or -1 while it is hidden.
    float brightness() const {
        const platform::Renderer* r = menu->dark->renderer();
        if (!r || !r->visible() || menu->darkMesh->colors().empty()) return -1;
        return menu->darkMesh->colors()[0].r;
    }
    /// Frames until the status is `s` (at most `limit`), with the brightness seen on each.
    int framesUntil(pauseStatus s, int limit, std::vector<float>* seen = nullptr) {
        int n = 0;
        while (menu->status != s && n < limit) {
            frame();
            ++n;
            if (seen) seen->push_back(brightness());
        }
        return n;
    }

    game::pause* menu = nullptr;
    course::sceneController* course = nullptr;
    game::globalController* flow = nullptr;
    game::instructions* help = nullptr;
};

// Opened by the corner or the back key: 17 steps in, the game dimmed to 0.35 from
// the 10th, buttons live; closed by the resume button, the back key or the corner:
// 17 steps out, brightness back to 1, and only then the course runs again.
TEST_F(PauseScreen, OpensAndClosesIn17StepsEachWayDimmingTheGame) {
    enum class How { corner, back };
    for (How open : {How::corner, How::back}) {
        for (How close : {How::corner, How::back}) {
            load();
            const std::string label = std::string(open == How::corner ? "corner" : "back") + " / " +
                                      (close == How::corner ? "corner" : "back");
            std::vector<float> in;
            if (open == How::corner) {
                const Vec2 corner{20, 700};
                frame({{1, corner, TouchPhase::Began}});
                in.push_back(brightness());
                frame({{1, corner, TouchPhase::Ended}});
                in.push_back(brightness());
            } else {
                frame({}, -1, true);
                in.push_back(brightness());
            }
            EXPECT_TRUE(course->pause_bool) << label;
            framesUntil(pauseStatus::here, 40, &in);
            ASSERT_EQ(in.size(), 17u) << label;
            for (size_t step = 1; step <= in.size(); ++step) {
                if (step < 10)
                    EXPECT_GT(in[step - 1], 0.35f) << label << " step " << step;
                else
                    EXPECT_FLOAT_EQ(in[step - 1], 0.35f) << label << " step " << step;
            }
            frames(5);
            EXPECT_EQ(menu->status, pauseStatus::here);
            EXPECT_TRUE(course->pause_bool) << label;

            std::vector<float> out;
            if (close == How::corner)
                tapCorner();
            else
                frame({}, -1, true);
            EXPECT_EQ(menu->status, pauseStatus::disappearing) << label;
            const int steps = framesUntil(pauseStatus::gone, 40, &out) + (close == How::corner ? 2 : 1);
            EXPECT_EQ(steps, 17) << label;
            EXPECT_FALSE(course->pause_bool) << label;
            EXPECT_EQ(brightness(), -1) << label << ": the overlay is hidden again";
        }
    }
}

TEST_F(PauseScreen, TheResumeButtonClosesItAndTheBackgroundNoticeOpensItAtOnce) {
    load();
    frame({}, 1);  // the window loses focus during the run
    EXPECT_EQ(menu->status, pauseStatus::here);
    EXPECT_FLOAT_EQ(brightness(), 0.35f);
    EXPECT_TRUE(course->pause_bool);
    frame({}, 0);
    frames(20);
    EXPECT_EQ(menu->status, pauseStatus::here) << "coming back needs a tap on resume";
    tap(menu->play_bounds);
    EXPECT_EQ(menu->status, pauseStatus::disappearing);
    framesUntil(pauseStatus::gone, 40);
    EXPECT_FALSE(course->pause_bool);
}

// Home leaves the run: the coins collected so far go into the wallet (saved at
// once), the main menu shows, the course stays paused and the distance is not
// entered in the highscore table.
TEST_F(PauseScreen, HomeCreditsTheRunsCoinsAndGoesToTheMainMenu) {
    load();
    platform::Prefs::setInt("coinsCount", 500);
    game::player* ball = game::player::getInstance();
    ASSERT_TRUE(ball);
    ball->addRunCoins(123);  // as if collected in this run
    platform::Prefs::setInt("localScore0", 0);
    tapCorner();
    framesUntil(pauseStatus::here, 40);
    tap(menu->home_bounds);
    EXPECT_EQ(menu->status, pauseStatus::gone);
    EXPECT_EQ(flow->activeCamera(), "main");
    EXPECT_TRUE(course->pause_bool);
    EXPECT_EQ(game::wallet::getCoinsAmount(), 623);
    EXPECT_FALSE(platform::Prefs::isDirty()) << "the wallet was saved";
    EXPECT_EQ(platform::Prefs::getInt("localScore0", -1), 0) << "an abandoned run enters no highscore";
    EXPECT_EQ(brightness(), -1);
}

// Help opens the instructions over the pause. While they are up, taps go to them
// only: a tap where resume lies underneath does not resume. Their play button
// hands back to the pause; the back key closes both at once.
TEST_F(PauseScreen, HelpOpensTheInstructionsOverThePause) {
    load();
    tapCorner();
    framesUntil(pauseStatus::here, 40);
    tap(menu->question_bounds);
    EXPECT_EQ(help->status, game::instructionsStatus::appearing);
    for (int i = 0; i < 40 && help->status != game::instructionsStatus::here; ++i) frame();
    ASSERT_EQ(help->status, game::instructionsStatus::here);
    tap(menu->play_bounds);
    tap(menu->home_bounds);
    EXPECT_EQ(menu->status, pauseStatus::here);
    EXPECT_EQ(flow->activeCamera(), "game");
    tap(help->play_bounds);
    for (int i = 0; i < 40 && help->status != game::instructionsStatus::gone; ++i) frame();
    EXPECT_EQ(menu->status, pauseStatus::here) << "the pause is in charge again";
    EXPECT_TRUE(course->pause_bool);

    tap(menu->question_bounds);
    for (int i = 0; i < 40 && help->status != game::instructionsStatus::here; ++i) frame();
    frame({}, -1, true);
    EXPECT_EQ(help->status, game::instructionsStatus::disappearing);
    EXPECT_EQ(menu->status, pauseStatus::disappearing);
    framesUntil(pauseStatus::gone, 40);
    EXPECT_FALSE(course->pause_bool);
}

// On 4:3 the sound button lies where the title screen's scores button is: only
// the pause may answer the tap.
TEST_F(PauseScreen, TheSoundButtonTogglesTheGlobalSwitchAndItsLook) {
    load(1024, 768);
    ::soundController* sound = ::soundController::getInstance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->isOn());
    tapCorner();
    framesUntil(pauseStatus::here, 40);
    tap(menu->music_bounds);
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(sound->effectsOn);
    EXPECT_EQ(menu->music_sprite->getCurrentClipName(), "pause_music_grey");
    EXPECT_EQ(flow->activeCamera(), "game");
    tap(menu->music_bounds);
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(menu->music_sprite->getCurrentClipName(), "pause_music");
    EXPECT_EQ(menu->status, pauseStatus::here);
}

}  // namespace
