// The player's calls into the collectables of the course: once per step the
// live items and coin collections are evaluated against the ball, and what
// reaches it is handed to the player's collectItem.
#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/coinCol.hpp"
#include "objects/item.hpp"
#include "player/player.hpp"
#include "player/playerHooks.hpp"

namespace game {
namespace {

// Collect radius and magnetic pull while the player has the magnet.
constexpr float kMagnetCollectRadius = 1.5f;

/// Hands collected coins to the live player.
class playerCollector final : public collector {
public:
    void collectItem(collectType t) override {
        if (p) p->collectItem(t);
    }
    player* p = nullptr;
};

playerCollector credit;

void evaluateCoinCols(player& p, float collectRadius, bool magnet, bool dead) {
    credit.p = &p;
    coinCol::itemCollector = &credit;
    coinCol::increment();
    if (!p.sceneController) return;
    course::objectCollection& pool = p.sceneController->collection(course::coinCols);
    for (int i = 0; i < pool.currentObjectsLength; ++i)
        if (auto* c = dynamic_cast<coinCol*>(pool.getCurrentObject(i)))
            c->Evaluate(p.pos, p.radius, collectRadius, magnet, dead);
}

/// Every live item once; those gone are released (living player only).
void evaluateItems(player& p, bool magnet, bool dead) {
    if (!p.sceneController) return;
    course::objectCollection& pool = p.sceneController->collection(course::items);
    for (int i = 0; i < pool.currentObjectsLength;) {
        auto* it = dynamic_cast<item*>(pool.getCurrentObject(i));
        const collectStatus s = it ? it->Evaluate(p.pos, p.boundRadiusOrigin, magnet, dead) : collectStatus::there;
        if (s == collectStatus::gone && !dead)
            pool.removeObject(i);  // the next item moves into place i
        else
            ++i;
    }
}

}  // namespace

namespace later {

void checkItems(player& p) {
    const bool magnet = p.status == course::playerStatus::magnet;
    evaluateItems(p, magnet, false);
    evaluateCoinCols(p, magnet ? kMagnetCollectRadius : p.boundRadiusOrigin, magnet, false);
}

void checkItemsWhenDead(player& p) {
    evaluateCoinCols(p, p.boundRadiusOrigin, false, true);
    evaluateItems(p, false, true);
}

}  // namespace later
}  // namespace game
