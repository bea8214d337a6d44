// The player's calls into the collectables of the course (coins, items).
// They do nothing until those exist.
#include "player/playerHooks.hpp"

namespace game::later {

void checkItems(player&) {}
void checkItemsWhenDead(player&) {}

}  // namespace game::later
