// The player's calls into the heads-up display: the coin counter and the
// distance (digit displays) and the hearts, reached through the live `ui`.
// Without a HUD in the scene (tests building partial scenes) the run's coins
// are still counted here, so the player's logic does not depend on it.
#include "player/playerHooks.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace game::later {
namespace {

int runCoins = 0;

points* coinDisplay() {
    ui* hud = ui::findInstance();
    return hud ? hud->coinPoints : nullptr;
}

}  // namespace

void heartsUpdate(int health) {
    if (ui* hud = ui::findInstance()) hud->updateHearts(health);
}

void heartsSetVisible(bool on) {
    if (ui* hud = ui::findInstance()) hud->setHeartsVisible(on);
}

void coinCounterSet(int value) {
    runCoins = value;
    if (points* p = coinDisplay()) p->setPoints(value, true);
}

void coinCounterAdd(int amount) {
    runCoins += amount;
    if (points* p = coinDisplay()) p->addPoints(amount);
}

int coinCounterValue() {
    if (points* p = coinDisplay()) return int(p->targetPoints);
    return runCoins;
}

void distanceDisplaySet(int value) {
    ui* hud = ui::findInstance();
    if (hud && hud->meters) hud->meters->setPoints(value, true);
}

}  // namespace game::later
