// The player's calls into the scenery layers (foreground frame and shadows,
// the top clouds of copter and cannon flights). They do nothing until the
// layers exist.
#include "player/playerHooks.hpp"

namespace game::later {

void foregroundStartLevel() {}
void foregroundShadow2(bool) {}
void foregroundSetEnabled(bool) {}
void topCloudsSetState(bool) {}

}  // namespace game::later
