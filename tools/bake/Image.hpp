#pragma once
// An RGBA8 picture (straight alpha, first row at the top).
#include <cstdint>
#include <vector>

namespace bake {

struct Rgba {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;

    Rgba() = default;
    Rgba(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height) * 4, 0) {}
    uint8_t* at(int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace bake
