// The player's calls into the collectables of the course: once per step the
// live coin collections are evaluated against the ball, and what reaches it is
// credited to the run's coin counter with the coin sound.
#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/coinCol.hpp"
#include "objects/coinValues.hpp"
#include "player/player.hpp"
#include "player/playerHooks.hpp"
#include "sound/soundController.hpp"

namespace game {
namespace {

// Collect radius and magnetic pull while the player has the magnet.
constexpr float kMagnetCollectRadius = 1.5f;

/// Credits collected coins. The power-up items (magnet, copter, metal, heart)
/// bring their own effects and are not handled here.
class coinCredit final : public collector {
public:
    void collectItem(collectType t) override {
        const int n = coinValue(t);
        if (n <= 0) return;
        later::coinCounterAdd(n);
        if (auto* s = soundController::getInstance()) s->play_collect_coin(coinSoundIndex(t));
    }
};

coinCredit credit;

void evaluateCoinCols(player& p, float collectRadius, bool magnet, bool dead) {
    coinCol::itemCollector = &credit;
    coinCol::increment();
    if (!p.sceneController) return;
    course::objectCollection& pool = p.sceneController->collection(course::coinCols);
    for (int i = 0; i < pool.currentObjectsLength; ++i)
        if (auto* c = dynamic_cast<coinCol*>(pool.getCurrentObject(i)))
            c->Evaluate(p.pos, p.radius, collectRadius, magnet, dead);
}

}  // namespace

namespace later {

void checkItems(player& p) {
    // The items pool (power-ups) is evaluated here first, once items exist.
    const bool magnet = p.status == course::playerStatus::magnet;
    evaluateCoinCols(p, magnet ? kMagnetCollectRadius : p.boundRadiusOrigin, magnet, false);
}

void checkItemsWhenDead(player& p) {
    evaluateCoinCols(p, p.boundRadiusOrigin, false, true);
    // The items pool follows here with a dead player, once items exist.
}

}  // namespace later
}  // namespace game
