// The `ball` executable: parses the command line and runs the app.
#include "platform/App.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "scene/Scenes.hpp"

#ifdef BALL_WINDOW
#include "platform/sdl/SdlBackends.hpp"
#endif

int main(int argc, char** argv) {
    auto& app = platform::App::instance();
    auto& opt = app.mutableOptions();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") opt.headless = true;
        else if (a == "--frames" && i + 1 < argc) opt.frames = std::stoll(argv[++i]);
        else {
            platform::Log::error("unknown option " + a);
            return 2;
        }
    }
    platform::Resources::locateAssetDir(argv[0]);
    scene::registerScenes(app);
    // Device backends (window, audio); headless runs keep the null ones.
#ifdef BALL_WINDOW
    if (!opt.headless) {
        if (!platform::sdl::installVideo(app)) return 1;
        platform::sdl::installAudio(app);
    }
#endif
    return app.run();
}
