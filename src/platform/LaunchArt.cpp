#include "platform/LaunchArt.hpp"

#include <algorithm>

namespace platform {

bool tabletShape(int gameW, int gameH) { return gameH > 0 && float(gameW) / float(gameH) < kTabletMaxAspect; }

bool artOfOtherShape(std::string_view stem, int gameW, int gameH) {
    const std::string_view other = tabletShape(gameW, gameH) ? "_iphone" : "_ipad";
    return stem.size() > other.size() && stem.ends_with(other);
}

std::vector<std::filesystem::path> launchArtOrder(std::vector<std::pair<std::filesystem::path, std::uintmax_t>> files,
                                                  int gameW, int gameH) {
    std::erase_if(files, [&](const auto& f) { return artOfOtherShape(f.first.stem().string(), gameW, gameH); });
    const auto splash = [](const std::filesystem::path& p) { return p.stem().string().starts_with("splash"); };
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        const bool sa = splash(a.first), sb = splash(b.first);
        if (sa != sb) return sa;
        return a.second > b.second;
    });
    std::vector<std::filesystem::path> order;
    order.reserve(files.size());
    for (auto& f : files) order.push_back(std::move(f.first));
    return order;
}

}  // namespace platform
