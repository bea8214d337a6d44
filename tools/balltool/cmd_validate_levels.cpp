// ball-tool validate-levels FILE [--jobs N] [--no-joints] [--pieces-only]
// Plays every level piece of FILE in the real game, headless, at each speed its
// bucket is played at, with the bot, and every joint into a piece that may
// follow; measures the window of press frames around each press the bot
// needed; then checks the bucket rules. Prints one line per piece run, then
// each broken rule. Exit 0 when all pass, 1 when something fails, 2 on a
// usage or file error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Commands.hpp"
#include "LevelCheck.hpp"
#include "LevelRules.hpp"
#include "platform/Resources.hpp"

namespace {

void printRun(const balltool::PieceRun& r) {
    std::printf("%-18s bucket %2d  speed %.2f%s%s  %s", r.piece.c_str(), r.bucket, double(r.speed),
                r.variant.empty() ? "" : "  ", r.variant.c_str(), r.passed && r.failure.empty() ? "passes" : "FAILS");
    if (!r.failure.empty()) std::printf(" (%s)", r.failure.c_str());
    if (r.bucket == 7) std::printf("  no taps: %s", r.passedWithoutTaps ? "gets through" : "does not get through");
    if (!r.windows.empty()) {
        const auto tight = std::min_element(r.windows.begin(), r.windows.end(),
                                            [](const auto& a, const auto& b) { return a.frames() < b.frames(); });
        std::printf("  tightest window %.0f ms", double(std::max(0.0f, tight->ms())));
        std::printf("  windows");
        for (const auto& w : r.windows)
            std::printf(" [x %.1f%s: %+d..%+d%s]", double(w.x), w.second ? " 2nd" : "", w.first, w.last,
                        w.openEarly || w.openLate ? " open" : "");
    } else if (r.variant.empty() && r.passed) {
        std::printf("  no press needed");
    }
    if (!r.pits.empty()) {
        if (r.jumpRange > 0) std::printf("  a single jump carries %.2f", double(r.jumpRange));
        std::printf("  pits");
        for (float w : r.pits) std::printf(" %.2f", double(w));
    }
    if (r.jointsPlayed > 0) std::printf("  joints %d, %zu fail", r.jointsPlayed, r.jointFailures.size());
    std::printf("\n");
}

int run(const std::vector<std::string>& args) {
    std::string file;
    balltool::CheckOptions check;
    check.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    balltool::RuleOptions rules;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--jobs" && i + 1 < args.size()) {
            check.jobs = std::atoi(args[++i].c_str());
        } else if (args[i] == "--no-joints") {
            check.joints = false;
        } else if (args[i] == "--pieces-only") {
            rules.bucketWide = false;
        } else if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
        } else {
            std::fprintf(stderr, "validate-levels: unknown argument %s\n", args[i].c_str());
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: ball-tool validate-levels FILE [--jobs N] [--no-joints] [--pieces-only]\n");
        return 2;
    }
    auto text = platform::readFile(file);
    if (!text) {
        std::fprintf(stderr, "validate-levels: cannot read %s\n", file.c_str());
        return 2;
    }
    auto cat = course::loadCatalogue(*text, file);
    if (!cat.value) {
        std::fprintf(stderr, "%s\n", cat.error.c_str());
        return 2;
    }
    std::string error;
    auto runs = balltool::playPieces(*text, *cat.value, check, error);
    if (!error.empty()) {
        std::fprintf(stderr, "validate-levels: %s\n", error.c_str());
        return 2;
    }
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return std::tie(a.bucket, a.piece, a.speed, a.variant) < std::tie(b.bucket, b.piece, b.speed, b.variant);
    });
    int joints = 0;
    for (const auto& r : runs) {
        printRun(r);
        joints += r.jointsPlayed;
    }
    auto broken = balltool::ruleFailures(*text, *cat.value, runs, rules);
    for (const auto& b : broken) std::printf("FAIL %s\n", b.c_str());
    std::printf("%zu piece runs, %d joints: %s\n", runs.size(), joints,
                broken.empty() ? "every piece passes" : (std::to_string(broken.size()) + " problems").c_str());
    return broken.empty() ? 0 : 1;
}

balltool::Register reg(
    "validate-levels",
    "FILE [--jobs N] [--no-joints] [--pieces-only]  play every level piece and check the bucket rules", run);

}  // namespace
