#pragma once
// The wallet and what it bought, kept in the preference store: "coinsCount", one
// NAME_bought flag per ball and rider, and the chosen "playerType" and "ballType".
// The pause and game-over screens credit a run's coins here, the store spends them,
// and the player reads the choice when a run starts.
//
// Every change is saved at once, so a crash or a kill from the task switcher never
// loses coins or a purchase. Amounts saturate in 0 .. 2^31-1; stored values out of
// range read as safe ones (see storedValue.hpp).
#include <climits>
#include <string_view>

#include "player/playerTypes.hpp"

namespace game {

class wallet {
public:
    static constexpr int maxCoins = INT_MAX;

    /// "coinsCount", 0 when absent; a negative stored amount reads (and is stored) as 0.
    static int getCoinsAmount();
    /// Adds coinsToAdd (negative takes coins) saturating in 0 .. maxCoins, saves, and
    /// returns the new amount.
    static int addCoins(int coinsToAdd);

    /// The NAME_bought flag is non-zero. The first ball and the first rider are always owned.
    static bool isBallBought(std::string_view ballName);
    static bool isBallBought(ballType type) { return isBallBought(nameOf(type)); }
    static bool isPlayerBought(playerType type);
    /// A rider other than the first is owned.
    static bool hasBoughtAnyPlayer();
    /// A ball other than the first is owned.
    static bool hasBoughtAnyBall();

    /// Buys `itemName` (a ball or rider name) for `price` coins: takes the price, sets
    /// NAME_bought, then saves once. False, with nothing changed, when the wallet holds
    /// fewer coins than the price or the price is negative.
    static bool buy(std::string_view itemName, int price);

    /// The stored choice; a value out of range or not owned reads (and is stored) as the first.
    static playerType chosenPlayer();
    static ballType chosenBall();
};

}  // namespace game
