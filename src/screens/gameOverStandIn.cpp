#include "screens/gameOverStandIn.hpp"

#include "player/player.hpp"
#include "player/playerHooks.hpp"
#include "player/wallet.hpp"
#include "scores/gameCenter.hpp"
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
    if (auto* p = player::getInstance()) {
        // The run's coins go into the wallet and its distance into the local table,
        // as the game-over screen will do.
        wallet::addCoins(later::coinCounterValue());
        if (int d = p->getDistance(); d > 0) gameCenter::updateAllScores(uint32_t(d));
        p->StartLevel();
    }
    if (auto* s = soundController::getInstance()) s->startMusic(false, 0, true);
}

}  // namespace game
