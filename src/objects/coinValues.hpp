#pragma once
// What a collected coin is worth and which of the coin sounds it plays.
#include "objects/collectTypes.hpp"

namespace game {

/// Coins added to the counter: 20 for a coin, 50 for a big coin, 100 for a
/// giant coin; 0 for the power-up items.
constexpr int coinValue(collectType t) {
    switch (t) {
        case collectType::coin:
            return 20;
        case collectType::bigCoin:
            return 50;
        case collectType::giantCoin:
            return 100;
        default:
            return 0;
    }
}

/// Index of the coin sound (rising pitch in a chain): 0 coin, 1 big, 2 giant; -1 for items.
constexpr int coinSoundIndex(collectType t) {
    switch (t) {
        case collectType::coin:
            return 0;
        case collectType::bigCoin:
            return 1;
        case collectType::giantCoin:
            return 2;
        default:
            return -1;
    }
}

}  // namespace game
