/*
 * Filters and sorts the launch pictures, then derives from that order the names a scene switch
 * waits for. Both steps work on the plan passed in; the stored plan is only kept here for callers
 * to fetch.
 */
#include "platform/LaunchArt.hpp"

#include <algorithm>

namespace platform {
namespace {

LaunchArtPlan gPlan;

bool isSplash(std::string_view stem) { return stem.starts_with("splash"); }

bool named(const std::vector<std::string>& names, std::string_view stem) {
    return std::find(names.begin(), names.end(), stem) != names.end();
}

}  // namespace

void setLaunchArtPlan(LaunchArtPlan plan) { gPlan = std::move(plan); }
const LaunchArtPlan& launchArtPlan() { return gPlan; }

// 1024 x 768 gives 1.33 and counts as tablet, 1136 x 640 gives 1.78 and does not. A height of zero
// or less is never tablet, which also avoids the division.
bool tabletShape(int gameW, int gameH) { return gameH > 0 && float(gameW) / float(gameH) < kTabletMaxAspect; }

bool artOfOtherShape(std::string_view stem, int gameW, int gameH) {
    const std::string_view other = tabletShape(gameW, gameH) ? "_iphone" : "_ipad";
    // The strict size test keeps a picture named just "_ipad", with nothing before the suffix.
    return stem.size() > other.size() && stem.ends_with(other);
}

std::vector<std::filesystem::path> launchArtOrder(std::vector<std::pair<std::filesystem::path, std::uintmax_t>> files,
                                                  int gameW, int gameH, const LaunchArtPlan& plan) {
    // Removal comes before grouping, so a name that is both first and deferred is left out, and so
    // is a splash of the other shape.
    std::erase_if(files, [&](const auto& f) {
        const std::string stem = f.first.stem().string();
        return artOfOtherShape(stem, gameW, gameH) || named(plan.deferred, stem);
    });
    // 0 the splash, 1 the first screen's, 2 the rest.
    const auto group = [&](const std::filesystem::path& p) {
        const std::string stem = p.stem().string();
        return isSplash(stem) ? 0 : named(plan.first, stem) ? 1 : 2;
    };
    // Stable, so files of equal group and size keep the order they came in.
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        const int ga = group(a.first), gb = group(b.first);
        if (ga != gb) return ga < gb;
        return a.second > b.second;
    });
    std::vector<std::filesystem::path> order;
    order.reserve(files.size());
    for (auto& f : files) order.push_back(std::move(f.first));
    return order;
}

std::vector<std::string> launchWaitNames(const std::vector<std::filesystem::path>& order, const LaunchArtPlan& plan) {
    std::vector<std::string> names;
    for (const auto& f : order) {
        std::string stem = f.stem().string();
        if (plan.first.empty() || isSplash(stem) || named(plan.first, stem)) names.push_back(std::move(stem));
    }
    return names;
}

}  // namespace platform
