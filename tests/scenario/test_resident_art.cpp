// Which art the screen flow keeps on the video device, headless: a backend
// that models the device (released art is off it; art asked for comes back
// some frames later, as decoding on a worker and uploading would) records
// every picture drawn while it was off. Play frees the menus' art and never
// draws it; the pause and the game-over screen ask for it back before their
// buttons lead to the title screen, the store and the score menu, which then
// draw it all from the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "screens/end.hpp"
#include "screens/globalController.hpp"
#include "screens/instructions.hpp"
#include "screens/mainMenu.hpp"
#include "screens/pause.hpp"
#include "screens/screenArt.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using platform::TouchPhase;

/// Frames from a prefetch until the art is on the device: a sixth of a
/// second for decoding a menu background on a worker and uploading it (the
/// game-over screen takes as long to come in).
constexpr int kArrivalFrames = 10;

class DeviceModel : public platform::NullVideo {
public:
    using NullVideo::NullVideo;
    std::set<std::string> off;            ///< released, not back
    std::map<std::string, int> arriving;  ///< asked for: frames until on the device
    std::vector<std::string> late;        ///< drawn while off the device

    void prefetchArt(std::span<const std::string_view> names) override {
        for (std::string_view n : names)
            if (off.count(std::string(n))) arriving.emplace(std::string(n), kArrivalFrames);
    }
    void releaseArt(std::span<const std::string_view> names) override {
        for (std::string_view n : names) {
            if (platform::Resources::findTexture(n)) off.emplace(n);
            arriving.erase(std::string(n));
        }
    }
    void render(platform::Scene& scene) override {
        for (auto it = arriving.begin(); it != arriving.end();)
            if (--it->second <= 0) {
                off.erase(it->first);
                it = arriving.erase(it);
            } else {
                ++it;
            }
        NullVideo::render(scene);
        for (const platform::DrawRecord& d : drawsLastFrame()) {
            if (!d.texture || d.texture->source.empty()) continue;
            if (off.erase(d.texture->name)) late.push_back(d.texture->name);  // decoded on the spot
        }
    }
};

class ResidentArt : public testsupport::MainSceneTest {
protected:
    void load(int w, int h) {
        loadMainScene(w, h, "");
        auto device = std::make_unique<DeviceModel>(w, h);
        video = device.get();
        platform::App::instance().setVideoBackend(std::move(device));
        flow = game::globalController::getInstance();
        menu = game::mainMenu::findInstance();
        help = game::instructions::findInstance();
        over = game::end::findInstance();
        ASSERT_TRUE(flow && menu && help && over);
        frames(3);
    }
    /// The pictures of a list that this screen shape loads.
    static std::set<std::string> loaded(std::span<const std::string_view> names) {
        std::set<std::string> out;
        for (std::string_view n : names)
            if (platform::Resources::findTexture(n)) out.emplace(n);
        return out;
    }
    void frame(std::vector<platform::FrameEvents::Pointer> pointers = {}, bool back = false) {
        step(std::move(pointers), -1, back);
    }

    DeviceModel* video = nullptr;
    game::globalController* flow = nullptr;
    game::mainMenu* menu = nullptr;
    game::instructions* help = nullptr;
    game::end* over = nullptr;
};

TEST_F(ResidentArt, PlayFreesTheMenusArtAndThePauseAndGameOverBringItBackInTime) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ASSERT_NO_FATAL_FAILURE(load(w, h));
        const auto title = loaded(game::screenArt::kTitle);
        const auto store = loaded(game::screenArt::kStoreAndScores);
        const auto helpArt = loaded(game::screenArt::kHelp);
        frames(30);
        EXPECT_TRUE(video->off.empty());

        // Play: the first run shows the help screen over the course.
        tap(menu->play_button);
        ASSERT_EQ(flow->activeCamera(), "game");
        for (const auto& n : title) EXPECT_TRUE(video->off.count(n)) << n << " is freed in play";
        for (const auto& n : store) EXPECT_TRUE(video->off.count(n)) << n << " is freed in play";
        frames(10);
        frame({}, true);  // the back key closes the help screen
        frames(20);
        ASSERT_EQ(help->status, game::instructionsStatus::gone);
        for (const auto& n : helpArt) EXPECT_TRUE(video->off.count(n)) << n << " is freed once the help has gone";

        // Nobody jumps: the ball falls and the game-over screen comes up; its
        // home button leads back to the title screen.
        for (int f = 0; f < 4000 && over->status != game::endStatus::here; ++f) frame();
        ASSERT_EQ(over->status, game::endStatus::here);
        tap(over->home_bounds);
        ASSERT_EQ(flow->activeCamera(), "main");
        frames(30);
        tap(menu->store_button);
        frames(40);
        frame({}, true);
        frames(30);
        tap(menu->score_button);
        frames(40);
        frame({}, true);
        frames(30);
        EXPECT_TRUE(video->late.empty()) << video->late.front();

        // Play again (no help), then the pause's home button.
        tap(menu->play_button);
        frames(30);
        ASSERT_EQ(flow->activeCamera(), "game");
        for (const auto& n : title) EXPECT_TRUE(video->off.count(n)) << n;
        game::pause* p = game::pause::getInstance();
        frame({{1, {20, float(h) - 20}, TouchPhase::Began}});
        frame({{1, {20, float(h) - 20}, TouchPhase::Ended}});
        for (int f = 0; f < 60 && p->status != game::pauseStatus::here; ++f) frame();
        ASSERT_EQ(p->status, game::pauseStatus::here);
        tap(p->home_bounds);
        ASSERT_EQ(flow->activeCamera(), "main");
        frames(30);
        EXPECT_TRUE(video->late.empty()) << video->late.front();
    }
}

}  // namespace
