#pragma once
// Test base for runs of the real main scene, headless, on a staged level file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "platform/NullVideo.hpp"
#include "platform/Prefs.hpp"
#include "platform/Resources.hpp"
#include "player/player.hpp"
#include "scene/Scenes.hpp"
#include "support/QuietAppTest.hpp"

namespace testsupport {

/// A level file whose first piece holds `startParts` and whose every other
/// bucket holds one plain 6.4-wide floor piece (the floor's top at 0.45).
inline std::string stagedLevels(const std::string& startParts) {
    std::string text = "start_0:0:0:12.8:0:7:" + startParts + "\n";
    for (int bucket : {0, 1, 2, 9, 10})
        text += "floor_" + std::to_string(bucket) + ":0:0:6.4:0:" + std::to_string(bucket) + ":block_0_0.4_2 \n";
    return text;
}

class StagedGame : public QuietAppTest {
protected:
    void TearDown() override {
        QuietAppTest::TearDown();
        if (sizedScreen_) {
            platform::App::instance().setVideoBackend(nullptr);
            platform::Screen::set(savedScreen_.first, savedScreen_.second, platform::Screen::dpi());
        }
        game::player::start_pos = {0, 0};
        std::filesystem::remove(levelFile_);
    }

    /// Loads the main scene on these level pieces, straight into a run; on a
    /// width x height screen when given.
    void startGame(const std::string& levels, int width = 0, int height = 0) {
        std::ofstream(levelFile_) << levels;
        auto& app = platform::App::instance();
        app.reset();
        auto& opt = app.mutableOptions();
        if (moreOptions) moreOptions(opt);
        opt.headless = true;
        if (width > 0 && height > 0) {
            // The screen the scene lays itself out for at creation; put back after the test.
            if (!sizedScreen_) savedScreen_ = {platform::Screen::width(), platform::Screen::height()};
            sizedScreen_ = true;
            app.setVideoBackend(std::make_unique<platform::NullVideo>(width, height));
            platform::Screen::set(width, height, platform::Screen::dpi());
        }
        opt.start = "game";
        opt.levels = levelFile_.string();
        opt.assetsDir = BALL_ASSET_DIR;
        platform::Resources::setAssetDir(BALL_ASSET_DIR);  // the atlases give objects their sizes
        scene::registerScenes(app);
        app.loadSceneNow("ball");
        p = game::player::getInstance();
    }

    game::player* p = nullptr;
    /// Options a test adds to the staged run's (set after the app's reset).
    std::function<void(platform::AppOptions&)> moreOptions;
    bool sizedScreen_ = false;
    std::pair<int, int> savedScreen_{0, 0};
    std::filesystem::path levelFile_ =
        std::filesystem::temp_directory_path() / ("staged_levels_" + std::to_string(::getpid()) + ".txt");
};

}  // namespace testsupport
