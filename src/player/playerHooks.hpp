#pragma once
// Calls from the player and the camera into pieces of the game that are built
// after them (collisions with hazards, items, cannons, scenery, hearts, digit
// displays, the game-over screen, the highscore table). Until a piece exists its
// call here does nothing; each piece replaces its own bodies in
// playerHooks.cpp when it lands.
namespace game {

class player;
class movie;
class cannon;

namespace later {
// Collisions and power-ups.
void checkSpikesAndMonsters(player& p);      ///< hurt by spikes, then monster contacts
void updateAirBlocksPlayerIsAbove(player& p);
bool advanceCannonPull(player& p);           ///< true while the pull into a cannon runs
void cannonFlight(player& p);                ///< position on the cannon's fixed path
/// Horizontal speed of a cannon's shot; the revive shot (no cannon) flies at 8.
float cannonHorizontalShotSpeed(const cannon* c);
void checkItems(player& p);
void checkItemsWhenDead(player& p);
void removePendingMonsters();
float nearestMonsterSqrDistance(const player& p, float start);

// Scenery, displays and screens.
void foregroundStartLevel();
void foregroundShadow2(bool loaded);
void foregroundSetEnabled(bool on);
void topCloudsSetState(bool on);
void heartsUpdate(int health);
void heartsSetVisible(bool on);
void coinCounterSet(int value);
/// Adds collected coins to the run's coin counter.
void coinCounterAdd(int amount);
/// Coins collected in this run so far.
int coinCounterValue();
void distanceDisplaySet(int value);
bool gameOverIsGone();
void gameOverSetGone();
void gameOverAppear();
void gameOverResetReviveCounter();
}  // namespace later

}  // namespace game
