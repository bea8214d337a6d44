#pragma once
// The player's side of monster encounters (playerMonsters.cpp).
namespace game {

class player;
class monster;

/// One monster and its rock against the player; true ends the monster loop.
bool checkMonsterCollision(player& p, monster& m);
/// The big monster's mouth closed on the player: true when it was swallowed
/// (never the metal ball).
bool monsterGEat(player& p);

}  // namespace game
