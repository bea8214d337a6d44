// The player's calls into the hazards it meets in its frame step: spikes hurt
// it, then the monsters are met; air blocks learn whether it is above them (a
// marked block falls once landed on).
#include "objects/airBlock.hpp"
#include "objects/monster.hpp"
#include "objects/spikes.hpp"
#include "player/playerHooks.hpp"

namespace game::later {

void checkSpikesAndMonsters(player& p) {
    checkPlayerSpikes(p);
    getAndApplyCollisionsWithMonsters(p);
}

void updateAirBlocksPlayerIsAbove(player& p) { game::updateAirBlocksPlayerIsAbove(p); }

}  // namespace game::later
