/*
 * Keeps the coin balance, the ownership flags and the chosen rider and ball as integers in the
 * preference store. No state is held in memory: each call reads the store again, so the order of
 * calls does not matter. Balance reads go through the range check, and the choice getters add an
 * ownership check on top of it.
 */
#include "player/wallet.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "scores/storedValue.hpp"

namespace game {

namespace {
constexpr const char* kCoinsKey = "coinsCount";

// NAME_bought, built on the stack: purchases and the run start's ownership checks
// do not allocate.
struct boughtKey {
    // The suffix takes 7 of the 32 bytes, which leaves 25 for the name; a longer name is cut
    // there. The text has no terminating zero, so use it only through view.
    char text[32];
    // Points into this object's own text, so it is valid only while the object lives. A temporary
    // passed as a call argument lasts until that call returns.
    std::string_view view;
    explicit boughtKey(std::string_view name) {
        const std::string_view suffix = "_bought";
        const size_t n = std::min(name.size(), sizeof text - suffix.size());
        std::copy_n(name.data(), n, text);
        std::copy_n(suffix.data(), suffix.size(), text + n);
        view = std::string_view(text, n + suffix.size());
    }
};

bool isFirst(std::string_view name) { return name == nameOf(ballType::ballA) || name == nameOf(playerType::playerA); }
}  // namespace

int wallet::getCoinsAmount() { return readCheckedInt(kCoinsKey, 0, 0, maxCoins, 0); }

int wallet::addCoins(int coinsToAdd) {
    const int64_t before = getCoinsAmount();
    // The sum is 64-bit so it cannot overflow before the clamp: 2147483600 + 100 gives 2147483700,
    // which is stored as 2147483647.
    const int64_t wanted = before + coinsToAdd;
    const int after = int(std::clamp<int64_t>(wanted, 0, maxCoins));
    if (after != wanted)
        platform::Log::error("wallet: " + std::to_string(before) + " + " + std::to_string(coinsToAdd) +
                             " coins is outside 0.." + std::to_string(maxCoins) + ", keeping " + std::to_string(after));
    platform::Prefs::setInt(kCoinsKey, after);
    const bool saved = platform::Prefs::save();
    // "wallet: +N coins, M in total, saved", on the stack: a run's end does not allocate.
    char line[96];
    // The longest line takes 57 of the 96 bytes: 8 + 11 + 8 + 10 + 20. Recheck this when changing
    // the wording, as copy_n does not check the end.
    char* end = line + sizeof line;
    char* p = std::copy_n("wallet: ", 8, line);
    // to_chars writes a minus sign but no plus.
    if (coinsToAdd >= 0) *p++ = '+';
    p = std::to_chars(p, end, coinsToAdd).ptr;
    p = std::copy_n(" coins, ", 8, p);
    p = std::to_chars(p, end, after).ptr;
    const std::string_view tail = saved ? " in total, saved" : " in total, NOT saved";
    p = std::copy_n(tail.data(), tail.size(), p);
    platform::Log::debug(std::string_view(line, size_t(p - line)));
    return after;
}

bool wallet::isBallBought(std::string_view ballName) {
    return isFirst(ballName) || platform::Prefs::getInt(boughtKey(ballName).view, 0) != 0;
}

bool wallet::isPlayerBought(playerType type) {
    return type == playerType::playerA || platform::Prefs::getInt(boughtKey(nameOf(type)).view, 0) != 0;
}

bool wallet::hasBoughtAnyPlayer() {
    return isPlayerBought(playerType::playerB) || isPlayerBought(playerType::playerD) ||
           isPlayerBought(playerType::playerC);
}

bool wallet::hasBoughtAnyBall() {
    // Starts at 1 because ballA always counts as owned and would make the answer true every time.
    for (int b = 1; b < ballTypeCount; ++b)
        if (isBallBought(ballType(b))) return true;
    return false;
}

bool wallet::buy(std::string_view itemName, int price) {
    const int coins = getCoinsAmount();
    // A price equal to the balance passes and leaves 0.
    if (price < 0 || coins < price) return false;
    // Price first, then the purchase, then one save: a kill between the two writes
    // loses neither, since neither reaches the disk alone.
    platform::Prefs::setInt(kCoinsKey, coins - price);
    platform::Prefs::setInt(boughtKey(itemName).view, 1);
    platform::Prefs::save();
    return true;
}

playerType wallet::chosenPlayer() {
    const auto t = playerType(readCheckedInt("playerType", 0, 0, playerTypeCount - 1, 0));
    // Rider 0 always passes, so the fallback is itself a valid choice.
    if (isPlayerBought(t)) return t;
    correctStoredInt("playerType", int(t), 0, "is not owned");
    return playerType::playerA;
}

ballType wallet::chosenBall() {
    const auto b = ballType(readCheckedInt("ballType", 0, 0, ballTypeCount - 1, 0));
    if (isBallBought(b)) return b;
    correctStoredInt("ballType", int(b), 0, "is not owned");
    return ballType::ballA;
}

}  // namespace game
