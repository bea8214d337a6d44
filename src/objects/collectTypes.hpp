#pragma once
// What a collectable is and where it stands in its life. Coins and the item
// pick-ups share both; the kinds are numbered as in the level piece file.
#include <cstdint>
#include <string_view>

#include "course/gameTypes.hpp"

namespace game {

using course::collectType;
using course::collectTypeCount;

/// The atlas holding every coin and item picture.
inline constexpr std::string_view collectAtlasName = "items_json";

enum class collectStatus : int32_t {
    gone = 0,                ///< collected and reported; nothing more happens
    there = 1,               ///< resting (bobbing) on the course
    startedTeleporting = 2,  ///< the player came within reach this step
    teleporting = 3,         ///< flying to the player
    justCollected = 4,       ///< reached the player this step; becomes gone at the next
};

/// Receives what the player collects (coins here; the items use it too).
class collector {
public:
    virtual ~collector() = default;
    virtual void collectItem(collectType inCollectType) = 0;
};

}  // namespace game
