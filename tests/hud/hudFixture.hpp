#pragma once
// A small digit atlas registered as "player_json": digits of different widths
// (so the widest one sets the pitch), a dot trimmed to the bottom of its
// canvas and a unit label, each at its own texture place so its texture
// coordinates tell which image a quad shows.
#include <string>
#include <vector>

#include "../sprites/atlasFixture.hpp"
#include "platform/Mesh.hpp"
#include "platform/Scene.hpp"
#include "sprites/points.hpp"

namespace hudFixture {

constexpr float kPpu = 320;
/// Digit d is 20 + 2d px wide and 64 px tall; "9" (38 px) is the widest.
inline float digitWidthPx(int d) { return float(20 + 2 * d); }

inline void addDigitAtlas() {
    std::vector<fixture::image> images;
    for (int d = 0; d < 10; ++d)
        images.push_back({.name = std::to_string(d), .x = 40 * d, .w = int(digitWidthPx(d)), .h = 64});
    // An 8 x 8 dot at the bottom of a 20 x 64 canvas: its drawn centre lies 22 px below the canvas centre.
    images.push_back(
        {.name = "dot", .x = 400, .w = 8, .h = 8, .sx = 6, .sy = 50, .sw = 8, .sh = 8, .sourceW = 20, .sourceH = 64});
    images.push_back({.name = "unit_cm", .x = 420, .w = 40, .h = 30});
    fixture::addAtlas("player_json", 512, 64, images);
}

/// Which image each quad of the display shows, by its texture coordinates:
/// "0".."9", "." for the dot, "u" for anything else (the unit label).
inline std::string quadsShown(const game::points& p) {
    const auto& uv = p.mesh()->uvs();
    std::string out;
    for (size_t q = 0; q * 4 < uv.size(); ++q) {
        char c = 'u';
        for (size_t d = 0; d < 11; ++d)
            if (game::points::defs[d].uvs[0] == uv[q * 4] && game::points::defs[d].uvs[3] == uv[q * 4 + 3])
                c = d == 10 ? '.' : char('0' + d);
        out += c;
    }
    return out;
}

/// The number as shown, highest digit first, with dots where the mesh has them.
inline std::string numberShown(const game::points& p) {
    const std::string quads = quadsShown(p);
    std::string out;
    for (int i = p.currentDigitCount - 1; i >= 0; --i) {
        out += quads[size_t(p.digitSlot(i))];
        if (p.addDot && i > 0 && i % 3 == 0) out += quads[size_t(game::points::dotSlot(i / 3 - 1))];
    }
    return out;
}

/// Centre x of quad q from its corners.
inline float quadCentreX(const game::points& p, int q) {
    const auto& v = p.mesh()->vertices();
    return (v[size_t(q) * 4].x + v[size_t(q) * 4 + 1].x) * 0.5f;
}
inline float quadWidth(const game::points& p, int q) {
    const auto& v = p.mesh()->vertices();
    return v[size_t(q) * 4 + 1].x - v[size_t(q) * 4].x;
}

}  // namespace hudFixture
