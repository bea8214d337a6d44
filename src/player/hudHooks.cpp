// The player's calls into the heads-up display (coin counter, distance,
// hearts). They do nothing until the display exists.
#include "player/playerHooks.hpp"

namespace game::later {

void heartsUpdate(int) {}
void heartsSetVisible(bool) {}
void coinCounterSet(int) {}
void distanceDisplaySet(int) {}

}  // namespace game::later
