#pragma once
// Enumerations that the level piece file and the course streaming read. The
// player, monster and item code use the same types.

namespace course {

/// The player's power-up status.
enum class playerStatus : int { normal = 0, metal = 1, magnet = 2, copter = 3 };

/// Monster kinds as numbered in the level piece file (there is no E).
enum monsterType : int { monsterA = 0, monsterB = 1, monsterC = 2, monsterD = 3, monsterF = 4, monsterG = 5 };
inline constexpr int monsterTypeCount = 6;

/// Collectable kinds as numbered in the level piece file. An item whose first
/// type is `magnet` is a power-up request.
enum class collectType : int { magnet = 0, copter = 1, metal = 2, heart = 3, bigCoin = 4, coin = 5, giantCoin = 6 };
inline constexpr int collectTypeCount = 7;

/// Screen aspect classes: 4:3-like tablets, 3:2 phones, and wider phones.
enum class ratioTypes : int { iPhone4 = 0, iPhone5 = 1, iPad = 2 };

/// The aspect class of a width / height ratio.
constexpr ratioTypes ratioTypeOf(float ratio) {
    if (ratio > 1.5f) return ratioTypes::iPhone5;
    if (ratio < 1.4f) return ratioTypes::iPad;
    return ratioTypes::iPhone4;
}

}  // namespace course
