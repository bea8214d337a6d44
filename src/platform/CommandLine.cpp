/*
 * Turns the argument words into AppOptions and then applies those options to the engine's global
 * services and the app. parseCommandLine() checks syntax, ranges and conflicts between options
 * without touching the engine; applyOptions() does the work that needs files, clocks or global
 * state. The second relies on the first: it takes the clock text as already checked and an empty
 * string as an option not given. Both stop at the first problem with one error line, and whatever
 * was set before that point stays set.
 */
#include "platform/CommandLine.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Build.hpp"
#include "platform/Clock.hpp"
#include "platform/InputScript.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Resources.hpp"
#include "platform/Trace.hpp"

namespace platform {
namespace {

// The whole string must be one number: "12x", an empty string, a leading space or plus sign, and a
// value that T cannot hold all give nullopt. For an unsigned T a minus sign is refused too, so a
// seed of -1 fails instead of wrapping round.
template <class T>
std::optional<T> parseNumber(const std::string& s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap when s is shorter than
    // tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string commandLineUsage() {
    return R"(usage: ball [options]
Runs the game in a window, or headless with --headless.
  --headless               no window, GL or audio device
  --frames N               stop after N frames
  --seed S                 seed of the random stream (default: from the time)
  --input FILE             scripted input, one event a line:
                             FRAME down X Y | FRAME move X Y | FRAME up | FRAME back |
                             FRAME background | FRAME foreground | FRAME key NAME
                           (X, Y fractions of the screen, origin top-left)
  --autoplay [MODE]        a simple bot plays: expert (the default) or novice,
                           a test stand-in for a new player (late reactions,
                           timing errors seeded by --seed)
  --trace FILE             write one JSON object per frame
  --trace-objects          add every live pooled object to each trace line
  --start SCREEN           open on game, menu, store or scores
  --scene NAME             first scene to load (default splash)
  --clock YYYYMMDDhhmmss   fix the local date and time at start
  --frame-time S           headless step length in seconds (default 1/60)
  --levels FILE            read the level pieces from FILE
  --screenshot FRAME:FILE.png   save that frame as PNG (repeatable)
  --prefs FILE             preference file (headless runs without it keep
                           preferences in memory only)
  --size WxH               window / screen size in pixels (default 1280x720)
  --dev                    development build behaviour
  --assets DIR             baked asset folder
  --log                    debug lines to stderr
  --help                   this text
)";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args, AppOptions& opt) {
    CommandLineResult res;
    // Fills res and returns a copy of it, so a branch can report and leave in one statement.
    // Options stored by earlier words remain in opt.
    auto fail = [&](std::string msg) {
        res.action = CommandLineResult::Action::Error;
        res.error = std::move(msg);
        return res;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so a value may hold more of them: "--input=a=b" gives the
        // name "--input" and the value "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Fetches the option's value; false when there is none.
        std::string value;
        // An inline value wins, even an empty one. Otherwise the next word is consumed by moving i
        // on, whatever it looks like: "--input --log" names a file called "--log".
        auto takeValue = [&]() {
            if (inlineValue) {
                value = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // Refuses an inline value, so "--headless=0" is an error and does not quietly switch the
        // flag on.
        auto flag = [&](bool& target) {
            if (inlineValue) return false;
            target = true;
            return true;
        };
        auto needs = [&](const char* what) { return fail(name + " needs " + what); };
        // Quotes value as it stands when called, so it is of use only after the value has been
        // fetched.
        auto bad = [&](const char* what) { return fail(name + " needs " + what + ", got '" + value + "'"); };

        if (name == "--help" || name == "-h") {
            res.action = CommandLineResult::Action::Help;
            return res;
        } else if (name == "--autoplay") {
            // An optional mode, inline or as the next word.
            opt.autoplay = true;
            // The next word is consumed only when it is exactly a known mode. In "--autoplay
            // --log" the bot becomes expert and "--log" is still parsed as its own option. An
            // inline mode is taken as written and checked below.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size() && (args[i + 1] == "expert" || args[i + 1] == "novice")) {
                value = args[++i];
            } else {
                value = "expert";
            }
            if (value != "expert" && value != "novice") return bad("expert or novice");
            opt.autoplayMode = value;
        } else if (name == "--headless" || name == "--trace-objects" || name == "--dev" || name == "--log") {
            // The enclosing condition admits four names, so the last arm stands for "--log" alone.
            bool& target = name == "--headless"        ? opt.headless
                           : name == "--trace-objects" ? opt.traceObjects
                           : name == "--dev"           ? opt.dev
                                                       : opt.log;
            if (!flag(target)) return fail(name + " takes no value");
        } else if (name == "--frames") {
            if (!takeValue()) return needs("a frame count");
            auto n = parseNumber<int64_t>(value);
            if (!n || *n < 0) return bad("a whole number of frames, 0 or more");
            opt.frames = *n;
        } else if (name == "--seed") {
            if (!takeValue()) return needs("a seed");
            auto n = parseNumber<uint64_t>(value);
            if (!n) return bad("a whole number from 0 to 18446744073709551615");
            opt.seed = *n;
            // Zero is a valid seed, so a separate flag records that one was given; without it
            // applyOptions() takes the seed from the time.
            opt.seedSet = true;
        } else if (name == "--input" || name == "--trace" || name == "--levels" || name == "--prefs" ||
                   name == "--assets" || name == "--scene") {
            // An empty value such as "--trace=" is refused here, because an empty string later
            // means that the option was not given.
            if (!takeValue() || value.empty())
                return needs(name == "--assets" ? "a folder" : name == "--scene" ? "a scene name" : "a file");
            std::string& target = name == "--input"    ? opt.inputFile
                                  : name == "--trace"  ? opt.traceFile
                                  : name == "--levels" ? opt.levels
                                  : name == "--prefs"  ? opt.prefsFile
                                  : name == "--assets" ? opt.assetsDir
                                                       : opt.scene;
            target = value;
        } else if (name == "--start") {
            if (!takeValue()) return needs("game, menu, store or scores");
            if (value != "game" && value != "menu" && value != "store" && value != "scores")
                return bad("game, menu, store or scores");
            opt.start = value;
        } else if (name == "--clock") {
            if (!takeValue()) return needs("a date and time YYYYMMDDhhmmss");
            // Only checks the text and keeps it as a string. applyOptions() parses it again and
            // dereferences the result without a test, which holds because of this line.
            if (!LocalDateTime::parse(value)) return bad("a real date and time as YYYYMMDDhhmmss");
            opt.clock = value;
        } else if (name == "--frame-time") {
            if (!takeValue()) return needs("a step length in seconds");
            auto f = parseNumber<float>(value);
            // The isfinite() test is needed: from_chars accepts "nan", and NaN would pass both
            // range comparisons.
            if (!f || !std::isfinite(*f) || *f <= 0.0f || *f > 1.0f) return bad("seconds above 0 and at most 1");
            opt.frameTime = *f;
        } else if (name == "--screenshot") {
            if (!takeValue()) return needs("FRAME:FILE.png");
            // Splits at the first colon, so the file name may contain others: "120:a:b.png" means
            // frame 120 and file "a:b.png".
            auto colon = value.find(':');
            auto frame = colon == std::string::npos ? std::nullopt : parseNumber<int64_t>(value.substr(0, colon));
            std::string file = colon == std::string::npos ? "" : value.substr(colon + 1);
            // The length test refuses a bare ".png", which has the ending but no name before it.
            if (!frame || *frame < 0 || file.size() <= 4 || !endsWith(file, ".png")) return bad("FRAME:FILE.png");
            opt.screenshots.emplace_back(*frame, file);
        } else if (name == "--size") {
            if (!takeValue()) return needs("WxH");
            auto x = value.find('x');
            // "1280x720" splits into 1280 and 720. In "1280x720x2" the second part is "720x2",
            // which parseNumber() refuses because it does not consume it all.
            auto w = x == std::string::npos ? std::nullopt : parseNumber<int>(value.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : parseNumber<int>(value.substr(x + 1));
            if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384)
                return bad("WxH with sides from 16 to 16384 pixels, such as 1136x640");
            opt.width = *w;
            opt.height = *h;
            opt.sizeSet = true;
        } else {
            // Quotes the whole word, including any "=value" part; i has not moved, since no branch
            // took a value. Words without dashes end up here too.
            return fail("unknown option '" + args[i] + "'");
        }
    }
    // A headless run draws nothing, so its screenshot could never be written.
    if (opt.headless && !opt.screenshots.empty())
        return fail("--screenshot needs a window (run without --headless; under Xvfb when there is no display)");
    // A screenshot the run never reaches would be skipped without a word.
    for (const auto& [frame, file] : opt.screenshots)
        if (opt.frames >= 0 && frame >= opt.frames)
            return fail("--screenshot " + std::to_string(frame) + ":" + file + " is past the last frame (--frames " +
                        std::to_string(opt.frames) + " runs frames 0 to " + std::to_string(opt.frames - 1) + ")");
    // Errors and help have returned by now, so action still has its default, Run.
    return res;
}

// The order matters for messages and side effects: debug output is switched on before the seed is
// logged, and the asset folder, trace file and input are settled before the preference file is
// opened. A failure in one step does not undo the earlier ones.
int applyOptions(App& app, std::string& error) {
    const AppOptions& opt = app.options();
    if (opt.log) Log::setDebugToStderr(true);
    if (opt.dev) Build::setDev(true);
    Build::setHeadless(opt.headless);

    // The raw tick count of the system clock serves as the seed when none was given; it is logged
    // below so that a run can be repeated with --seed.
    uint64_t seed = opt.seedSet ? opt.seed : uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    Random::seed(seed);
    Log::debug("random seed " + std::to_string(seed));

    if (!opt.clock.empty()) Clock::fix(*LocalDateTime::parse(opt.clock));

    // Passing an error code keeps the filesystem queries from throwing. A query that fails returns
    // false, so a folder that cannot be examined is reported as not existing.
    std::error_code ec;
    if (!opt.assetsDir.empty()) {
        if (!std::filesystem::exists(opt.assetsDir, ec)) {
            error = "--assets: " + opt.assetsDir + " does not exist";
            return 1;
        }
        if (!std::filesystem::is_directory(opt.assetsDir, ec)) {
            error = "--assets: " + opt.assetsDir + " is not a folder";
            return 2;
        }
        if (!Resources::holdsAssets(opt.assetsDir)) {
            error = "--assets: " + opt.assetsDir + " holds no baked assets (no text/ folder with files)";
            return 1;
        }
        // Reached only once the folder has passed all three checks, so a refused one never
        // replaces the current setting.
        Resources::setAssetDir(opt.assetsDir);
    }

    // A folder opens like an empty file; name it instead of running without input or levels.
    for (const auto& [option, file] : {std::pair{"--input", &opt.inputFile}, std::pair{"--levels", &opt.levels}})
        if (!file->empty() && std::filesystem::is_directory(*file, ec)) {
            error = std::string(option) + ": " + *file + " is a folder; give a file";
            return 2;
        }

    // The script is loaded in full before the hook is installed, so a bad script stops the start
    // and not a running game.
    if (!opt.inputFile.empty()) {
        auto script = InputScript::load(opt.inputFile, error);
        if (!script) return 2;
        // The hook shares ownership of the script, which keeps it alive after this function
        // returns. Copies of the hook would share one script and its progress.
        auto shared = std::make_shared<InputScript>(std::move(*script));
        app.setInputHook([shared](int64_t frame, FrameEvents& events) {
            // The screen size is read on each call, so the script's fractions follow the size at
            // that frame.
            shared->apply(frame, Screen::width(), Screen::height(), events);
        });
    }

    if (!opt.traceFile.empty() && !Trace::open(opt.traceFile)) {
        error = "--trace: cannot write " + opt.traceFile;
        return 2;
    }

    // Headless runs without --prefs keep preferences in memory, so tests never
    // touch the player's own file.
    // Something other than a regular file at the path (a device, a pipe, a
    // folder) is never read or replaced: the game does not start.
    std::string prefsError;
    // A file named by the user must open, headless or not. Without one, only a run with a window
    // looks for the default file.
    if (!opt.prefsFile.empty()) {
        if (!Prefs::open(opt.prefsFile, &prefsError)) {
            error = "--prefs: " + prefsError;
            return 1;
        }
    } else if (!opt.headless) {
        // f stays in scope for the else branch. Finding no folder is only logged and the game
        // starts, while a file that is found but cannot be opened ends the start with code 1.
        if (auto f = Prefs::defaultFile(); f.empty()) {
            Log::error("no folder for preferences found; progress is kept for this run only");
        } else if (!Prefs::open(f, &prefsError)) {
            error = "preferences: " + prefsError;
            return 1;
        }
    }
    return 0;
}

}  // namespace platform
