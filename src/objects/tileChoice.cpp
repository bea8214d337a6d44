#include "objects/tileChoice.hpp"

#include "platform/Log.hpp"
#include "platform/Random.hpp"

namespace game {
namespace {

const packerSpriteDef& pick(std::span<const packerSpriteDef> set) {
    return set[static_cast<size_t>(platform::Random::range(0, static_cast<int>(set.size())))];
}

// One pass over the middle tiles: a tile goes when the row stays at least
// `width` wide without it. The tile that moves into a freed place is skipped.
void trim(tileRow& row, float width) {
    if (row.count < 3) return;
    for (int j = 1; j < row.count - 1; ++j) {
        float half = tileWidth(*row.defs[j]) * 0.5f;
        if (row.counted - half >= width) {
            for (int k = j; k + 1 < row.count; ++k) row.defs[k] = row.defs[k + 1];
            --row.count;
            row.counted -= half;
        }
    }
}

}  // namespace

tileRow chooseTiles(std::span<const packerSpriteDef> left, std::span<const packerSpriteDef> right,
                    std::span<const packerSpriteDef> middle, float width) {
    tileRow row;
    for (int i = 0;; ++i) {
        const packerSpriteDef& d = row.counted == 0 ? pick(left) : pick(middle);
        row.defs[i] = &d;
        row.counted += tileWidth(d) * 0.5f;
        if (row.counted > width) {
            const packerSpriteDef& end = pick(right);
            row.counted += (tileWidth(end) - tileWidth(d)) * 0.5f;
            row.defs[i] = &end;
            row.count = i + 1;
            break;
        }
        if (i + 1 >= course::baseBlock::maxTiles) {
            platform::Log::debug("block is too long! needs more than 20 tiles");
            row.count = i + 1;
            break;
        }
    }
    trim(row, width);
    return row;
}

std::array<platform::Vec2, 4> tileUvs(const packerSpriteDef& d, bool mirrored) {
    // The image's left-right axis runs along u for a plain image and along v for
    // one stored a quarter turn clockwise (its left edge at the higher v).
    const auto& c = d.uvs;
    const platform::Vec2 in = d.flipped ? platform::Vec2(0, -tileUvInset) : platform::Vec2(tileUvInset, 0);
    if (!mirrored) return {c[0] + in, c[1] - in, c[2] + in, c[3] - in};
    return {c[1] - in, c[0] + in, c[3] - in, c[2] + in};
}

}  // namespace game
