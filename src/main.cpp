// The `ball` executable: parses the command line, sets up the engine and runs
// the app. Exit codes: 0 done, 1 the game could not start or stopped on an
// error, 2 a bad command line.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/App.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Resources.hpp"
#include "platform/SystemAllocations.hpp"
#include "scene/Scenes.hpp"

#ifdef BALL_WINDOW
#include "platform/sdl/SdlBackends.hpp"
#include "platform/sdl/SdlSystem.hpp"
#endif
#ifdef BALL_WEB
#include "platform/web/WebBackends.hpp"
#endif

int main(int argc, char** argv) {
    auto& app = platform::App::instance();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = platform::parseCommandLine(args, app.mutableOptions());
    if (parsed.action == platform::CommandLineResult::Action::Help) {
        std::fputs(platform::commandLineUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.action == platform::CommandLineResult::Action::Error) {
        std::fprintf(stderr, "ball: %s (ball --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    [[maybe_unused]] const bool headless = app.options().headless;

#ifdef BALL_WINDOW
    // Opening URLs and the preference folder come from the system.
    if (!headless) platform::sdl::installSystemServices();
#endif
#ifdef BALL_WEB
    platform::web::installSystemServices();
    if (app.options().assetsDir.empty()) platform::Resources::locateAssetDir(argv[0]);
#else
    // Without its assets the game would start to a screen of placeholders and
    // a log line per missing picture: say it once and stop.
    if (app.options().assetsDir.empty() && !platform::Resources::locateAssetDir(argv[0])) {
        std::fputs(
            "ball: no baked asset folder found beside the executable, in ../share/ball/assets or in "
            "./assets; build the game first or give --assets DIR\n",
            stderr);
        return 1;
    }
#endif
    std::string error;
    if (int code = platform::applyOptions(app, error); code != 0) {
        std::fprintf(stderr, "ball: %s\n", error.c_str());
        return code;
    }
    scene::registerScenes(app);
    if (const auto& first = app.options().scene; !first.empty() && !app.hasScene(first)) {
        std::fprintf(stderr, "ball: --scene: there is no scene named '%s'\n", first.c_str());
        return 2;
    }
    // --start opens the main scene straight on a screen, without the splash;
    // the bot plays runs, so it starts in the game unless told otherwise.
    if (app.options().autoplay && app.options().start.empty()) app.mutableOptions().start = "game";
    if (!app.options().start.empty() && app.options().scene.empty()) app.mutableOptions().scene = "ball";
    // With --autoplay the main scene's bot plays instead of a person (soak runs,
    // benchmarks); it takes the place of a scripted input file.
    if (app.options().autoplay) app.setInputHook(nullptr);
    // The window decodes the first screen's art first and waits only for that.
    platform::setLaunchArtPlan(scene::launchArtPlan(app.options().start));

    // Device backends (window, audio); headless runs keep the null ones.
    // A window's system libraries allocate through the whole run, on their
    // own threads too: their allocations are not the game's leaks.
    std::optional<platform::SystemAllocations> systemLibraries;
    if (!headless) systemLibraries.emplace();
#if defined(BALL_WEB)
    // The page's canvas and Web Audio; the browser's frames drive the loop.
    if (!platform::web::installVideo(app)) return 1;
    platform::web::installAudio(app);
    return platform::web::runInBrowser(app);
#elif defined(BALL_WINDOW)
    if (!headless) {
        if (!platform::sdl::installVideo(app)) return 1;
        platform::sdl::installAudio(app);
    }
#else
    if (!headless) {
        std::fputs("ball: this build has no window; run with --headless\n", stderr);
        return 1;
    }
#endif
    return app.run();
}
