#include "scene/Scenes.hpp"

#include <string>

#include "platform/App.hpp"
#include "scene/BallScene.hpp"
#include "scene/SandboxScene.hpp"
#include "screens/screenArt.hpp"

namespace scene {

void registerScenes(platform::App& app) {
    app.registerScene("sandbox", buildSandboxScene);
    app.registerScene("splash", buildSplashScene);
    app.registerScene("ball", buildBallScene);
}

platform::LaunchArtPlan launchArtPlan(std::string_view start) {
    namespace art = game::screenArt;
    platform::LaunchArtPlan plan;
    const auto add = [](std::vector<std::string>& to, std::span<const std::string_view> names) {
        for (std::string_view n : names) to.emplace_back(n);
    };
    if (start.empty()) {
        add(plan.first, art::kTitle);  // after the splash; every other screen is a tap away
        return plan;
    }
    add(plan.deferred, art::kSplash);
    if (start == "game") {
        // Straight into a run with the help screen counted as seen: the menus
        // come only after a pause or a game over, which ask for their art.
        add(plan.deferred, art::kTitle);
        add(plan.deferred, art::kStoreAndScores);
        add(plan.deferred, art::kHelp);
    } else if (start == "store" || start == "scores") {
        add(plan.first, art::kStoreAndScores);
    } else {
        add(plan.first, art::kTitle);
    }
    return plan;
}

}  // namespace scene
