#pragma once
// The rider and ball kinds, with the names their clips and stored keys use.
#include <array>
#include <string_view>

#include "course/gameTypes.hpp"

namespace game {

using course::playerStatus;

/// The riders, in the order the store and the stored "playerType" number them.
enum class playerType : int { playerA = 0, playerB = 1, playerD = 2, playerC = 3 };
inline constexpr int playerTypeCount = 4;

/// The 24 balls, ballA .. ballX.
enum class ballType : int {
    ballA,
    ballB,
    ballC,
    ballD,
    ballE,
    ballF,
    ballG,
    ballH,
    ballI,
    ballJ,
    ballK,
    ballL,
    ballM,
    ballN,
    ballO,
    ballP,
    ballQ,
    ballR,
    ballS,
    ballT,
    ballU,
    ballV,
    ballW,
    ballX
};
inline constexpr int ballTypeCount = 24;

inline constexpr std::array<std::string_view, playerTypeCount> playerTypeNames{"playerA", "playerB", "playerD",
                                                                               "playerC"};

inline constexpr std::array<std::string_view, ballTypeCount> ballTypeNames{
    "ballA", "ballB", "ballC", "ballD", "ballE", "ballF", "ballG", "ballH", "ballI", "ballJ", "ballK", "ballL",
    "ballM", "ballN", "ballO", "ballP", "ballQ", "ballR", "ballS", "ballT", "ballU", "ballV", "ballW", "ballX"};

inline std::string_view nameOf(playerType t) { return playerTypeNames[std::size_t(t)]; }
inline std::string_view nameOf(ballType b) { return ballTypeNames[std::size_t(b)]; }

}  // namespace game
