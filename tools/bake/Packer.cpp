#include "Packer.hpp"

#include <algorithm>
#include <cstdlib>

#include "BakeError.hpp"
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"

namespace bake {
namespace {

// Tries one texture size; on success writes the positions into `items`.
bool tryPack(std::vector<PackItem>& items, int W, int H, int pad) {
    int stripW = pad, stripH = 0;
    for (const auto& it : items)
        if (it.bottom) {
            stripW += it.w + pad;
            stripH = std::max(stripH, it.h);
        }
    if (stripW > W || stripH + 2 * pad > H) return false;

    const int packW = W - pad, packH = H - pad - stripH;
    std::vector<stbrp_rect> rects;
    std::vector<char> turn(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.bottom) continue;
        bool rot = it.mayRotate && it.h > it.w;  // tall images lie down to share rows
        turn[i] = rot;
        stbrp_rect r{};
        r.id = int(i);
        r.w = (rot ? it.h : it.w) + pad;
        r.h = (rot ? it.w : it.h) + pad;
        rects.push_back(r);
    }
    if (!rects.empty()) {
        if (packW <= 0 || packH <= 0) return false;
        std::vector<stbrp_node> nodes(static_cast<size_t>(packW));
        stbrp_context ctx;
        stbrp_init_target(&ctx, packW, packH, nodes.data(), int(nodes.size()));
        if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) return false;
    }
    for (const auto& r : rects) {
        auto& it = items[size_t(r.id)];
        it.rotated = turn[size_t(r.id)] != 0;
        it.x = r.x + pad;
        it.y = r.y + pad;
    }
    int x = pad;
    for (auto& it : items)
        if (it.bottom) {
            it.x = x;
            it.y = H - it.h;
            it.rotated = false;
            x += it.w + pad;
        }
    return true;
}

}  // namespace

PackResult pack(std::vector<PackItem>& items, int fixedWidth, int padding, int maxSide, const std::string& atlasFile) {
    if (fixedWidth > maxSide)
        throw BakeError(atlasFile, "the fixed width " + std::to_string(fixedWidth) +
                                       " exceeds the largest texture side " + std::to_string(maxSide));
    const int maxW = fixedWidth > 0 ? fixedWidth : maxSide;
    for (const auto& it : items) {
        int shortSide = it.mayRotate ? std::min(it.w, it.h) : it.w;
        int longSide = it.mayRotate ? std::max(it.w, it.h) : it.h;
        if (shortSide + 2 * padding > maxW || longSide + 2 * padding > maxSide)
            throw BakeError(atlasFile, "image " + it.name + " (" + std::to_string(it.w) + "x" + std::to_string(it.h) +
                                           ") does not fit in a texture " + std::to_string(maxW) +
                                           " wide with padding " + std::to_string(padding));
    }
    // Candidate sizes by growing area; the squarer texture wins a tie.
    std::vector<std::pair<int, int>> sizes;
    for (int h = 16; h <= maxSide; h *= 2) {
        if (fixedWidth > 0)
            sizes.emplace_back(fixedWidth, h);
        else
            for (int w = 16; w <= maxSide; w *= 2) sizes.emplace_back(w, h);
    }
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long long aa = 1LL * a.first * a.second, bb = 1LL * b.first * b.second;
        if (aa != bb) return aa < bb;
        int da = std::abs(a.first - a.second), db = std::abs(b.first - b.second);
        return da != db ? da < db : a.first > b.first;
    });
    for (auto [w, h] : sizes)
        if (tryPack(items, w, h, padding)) return {w, h};
    throw BakeError(atlasFile, "the " + std::to_string(items.size()) + " images do not fit in a texture " +
                                   std::to_string(maxW) + " x " + std::to_string(maxSide));
}

}  // namespace bake
