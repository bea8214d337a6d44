#pragma once
// The eleven object pools. The course keeps one objectCollection per value,
// indexed by it; each pool's scene objects carry its name as their tag.
#include <string_view>

namespace course {

enum collectionType : int {
    blocks_A = 0,
    blocks_B = 1,
    blocks_C = 2,
    airBlocks = 3,
    airCubes = 4,
    spikess = 5,
    monsters = 6,
    items = 7,
    coinCols = 8,
    cannons = 9,
    awards = 10,
};

inline constexpr int collectionTypeCount = 11;

/// The pool's name, which is also the scene tag of its objects ("spikess" has two s).
constexpr std::string_view collectionTypeName(collectionType t) {
    constexpr std::string_view names[collectionTypeCount] = {"blocks_A", "blocks_B", "blocks_C", "airBlocks",
                                                             "airCubes", "spikess",  "monsters", "items",
                                                             "coinCols", "cannons",  "awards"};
    return (t >= 0 && t < collectionTypeCount) ? names[t] : std::string_view("unknown");
}

}  // namespace course
