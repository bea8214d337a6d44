#include "screens/gameOverStandIn.hpp"

#include "player/player.hpp"
#include "player/playerHooks.hpp"
#include "sound/soundController.hpp"

namespace game {

void gameOverStandIn::update() {
    if (later::gameOverIsGone()) {
        waited_ = 0;
        return;
    }
    if (++waited_ < kWaitFrames) return;
    waited_ = 0;
    later::gameOverSetGone();
    if (auto* p = player::getInstance()) p->StartLevel();
    if (auto* s = soundController::getInstance()) s->startMusic(false, 0, true);
}

}  // namespace game
