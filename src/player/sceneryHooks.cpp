// The player's calls into the scenery layers (foreground frame and shadows,
// the top clouds of copter and cannon flights).
#include "player/playerHooks.hpp"
#include "sprites/clouds.hpp"
#include "sprites/foreground.hpp"

namespace game::later {

void foregroundStartLevel() {
    if (auto* f = foreground::instanceIfAny()) f->startLevel();
}

void foregroundShadow2(bool loaded) {
    if (auto* f = foreground::instanceIfAny()) loaded ? f->loadShadow2() : f->unloadShadow2();
}

void foregroundSetEnabled(bool on) {
    if (auto* f = foreground::instanceIfAny()) f->setEnabled(on);
}

void topCloudsSetState(bool on) {
    if (auto* c = clouds::topClouds()) c->setState(on);
}

}  // namespace game::later
