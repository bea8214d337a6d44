// The player's calls into the heads-up display (coin counter, distance,
// hearts). They do nothing until the display exists.
#include "player/playerHooks.hpp"

namespace game::later {

void heartsUpdate(int) {}
void heartsSetVisible(bool) {}
// The run's coins are kept here until the coin counter display exists.
namespace {
int runCoins = 0;
}
void coinCounterSet(int value) { runCoins = value; }
void coinCounterAdd(int amount) { runCoins += amount; }
int coinCounterValue() { return runCoins; }
void distanceDisplaySet(int) {}

}  // namespace game::later
