#include "Packer.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "BakeError.hpp"

struct stbrp_rect;
namespace {
// stb_rect_pack sorts with qsort, which may order equal rectangles either way;
// a stable sort gives the same layout with every C library.
void stableSortRects(stbrp_rect* rects, int count, size_t, int (*cmp)(const void*, const void*));
}  // namespace
#define STBRP_SORT stableSortRects
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"

namespace {
void stableSortRects(stbrp_rect* rects, int count, size_t, int (*cmp)(const void*, const void*)) {
    std::stable_sort(rects, rects + count, [cmp](const stbrp_rect& a, const stbrp_rect& b) { return cmp(&a, &b) < 0; });
}
}  // namespace

namespace bake {
namespace {

int even(int v) { return v + (v & 1); }

int powerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Lays the items out in a texture W wide. Heights count up from the bottom edge
// while packing: the bottom row goes in first as one block at the origin of the
// skyline, so the other images settle beside and above it. The texture's height
// follows from what is used; then y is turned to count from the top.
std::optional<PackResult> tryPack(std::vector<PackItem>& items, int W, int heuristic, const PackOptions& o) {
    const int pad = o.padding;
    int rowW = 0, rowH = 0;  // bottom-row images, `pad` apart from x = pad
    for (const auto& it : items)
        if (it.bottom) {
            rowW += it.w + pad;
            rowH = std::max(rowH, it.h);
        }
    if (pad + rowW > W || rowH + pad > o.maxSide) return std::nullopt;

    // Packing space: x from the left padding, y from the bottom edge; every
    // rectangle holds its image and the padding to its left and below it.
    std::vector<stbrp_rect> rects;
    std::vector<char> turn(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.bottom) continue;
        const bool rot = it.mayRotate && it.h > it.w;  // tall images lie down to share rows
        turn[i] = rot;
        stbrp_rect r{};
        r.id = int(i);
        r.w = (rot ? it.h : it.w) + pad;
        r.h = (rot ? it.w : it.h) + pad;
        rects.push_back(r);
    }
    if (!rects.empty()) {
        const int packW = W - pad, packH = o.maxSide - pad;
        if (packW <= 0 || packH <= 0) return std::nullopt;
        std::vector<stbrp_node> nodes(static_cast<size_t>(packW));
        stbrp_context ctx;
        stbrp_init_target(&ctx, packW, packH, nodes.data(), int(nodes.size()));
        stbrp_setup_heuristic(&ctx, heuristic);
        if (rowW > 0) {
            stbrp_rect row{};
            row.w = rowW;
            row.h = rowH;
            if (!stbrp_pack_rects(&ctx, &row, 1) || row.x != 0 || row.y != 0) return std::nullopt;
        }
        if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) return std::nullopt;
    }

    std::vector<int> fromBottom(items.size(), 0);  // distance of each image from the bottom edge
    int right = 0, top = 0;
    for (const auto& r : rects) {
        const auto i = size_t(r.id);
        auto& it = items[i];
        it.rotated = turn[i] != 0;
        it.x = r.x + pad;
        fromBottom[i] = r.y + pad;
    }
    int x = pad;
    for (auto& it : items)
        if (it.bottom) {
            it.x = x;
            it.rotated = false;
            x += it.w + pad;
        }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        right = std::max(right, it.x + (it.rotated ? it.h : it.w));
        top = std::max(top, fromBottom[i] + (it.rotated ? it.w : it.h));
    }

    PackResult size;
    if (o.powerOfTwo) {
        size = {W, powerOfTwoAtLeast(top + pad)};
    } else {
        size.width = o.fixedWidth > 0 ? W : even(right + pad);
        size.height = even(top + pad);
    }
    if (size.width > o.maxSide || size.height > o.maxSide) return std::nullopt;
    for (size_t i = 0; i < items.size(); ++i) {
        auto& it = items[i];
        it.y = size.height - fromBottom[i] - (it.rotated ? it.w : it.h);
    }
    return size;
}

// Widths worth trying: every power of two that can hold the images, and evenly
// spaced widths between the narrowest possible and the largest side.
std::vector<int> candidateWidths(const std::vector<PackItem>& items, const PackOptions& o) {
    if (o.fixedWidth > 0) return {o.fixedWidth};
    std::vector<int> widths;
    if (o.powerOfTwo) {
        for (int w = 16; w <= o.maxSide; w *= 2) widths.push_back(w);
        return widths;
    }
    int narrowest = 1, row = o.padding;
    for (const auto& it : items) {
        narrowest = std::max(narrowest, (it.mayRotate ? std::min(it.w, it.h) : it.w) + 2 * o.padding);
        if (it.bottom) row += it.w + o.padding;
    }
    narrowest = std::max(narrowest, row);
    for (int w = 1; w <= o.maxSide; w *= 2)
        if (w >= narrowest) widths.push_back(w);
    constexpr int kSteps = 64;
    const int step = std::max(2, (o.maxSide - narrowest) / kSteps);
    for (int w = narrowest; w <= o.maxSide; w += step) widths.push_back(w);
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    return widths;
}

}  // namespace

PackResult pack(std::vector<PackItem>& items, const PackOptions& o, const std::string& atlasFile) {
    if (o.fixedWidth > o.maxSide)
        throw BakeError(atlasFile, "the fixed width " + std::to_string(o.fixedWidth) +
                                       " exceeds the largest texture side " + std::to_string(o.maxSide));
    const int maxW = o.fixedWidth > 0 ? o.fixedWidth : o.maxSide;
    for (const auto& it : items) {
        int shortSide = it.mayRotate ? std::min(it.w, it.h) : it.w;
        int longSide = it.mayRotate ? std::max(it.w, it.h) : it.h;
        if (shortSide + 2 * o.padding > maxW || longSide + 2 * o.padding > o.maxSide)
            throw BakeError(atlasFile, "image " + it.name + " (" + std::to_string(it.w) + "x" + std::to_string(it.h) +
                                           ") does not fit in a texture " + std::to_string(maxW) +
                                           " wide with padding " + std::to_string(o.padding));
    }
    // The smallest area wins; then the squarer texture; then the first tried.
    std::optional<PackResult> best;
    std::vector<PackItem> bestItems, trial;
    for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight})
        for (int w : candidateWidths(items, o)) {
            trial = items;
            const auto size = tryPack(trial, w, heuristic, o);
            if (!size) continue;
            const long long area = 1LL * size->width * size->height;
            if (best) {
                const long long bestArea = 1LL * best->width * best->height;
                if (area > bestArea) continue;
                if (area == bestArea && std::abs(size->width - size->height) >= std::abs(best->width - best->height))
                    continue;
            }
            best = size;
            bestItems.swap(trial);
        }
    if (!best)
        throw BakeError(atlasFile, "the " + std::to_string(items.size()) + " images do not fit in a texture " +
                                       std::to_string(maxW) + " x " + std::to_string(o.maxSide));
    items.swap(bestItems);
    return *best;
}

}  // namespace bake
