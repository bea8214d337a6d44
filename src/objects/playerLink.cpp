/*
 * Downcasts the course's player; null or another type gives null.
 */
#include "objects/playerLink.hpp"

#include "player/player.hpp"

namespace game {

void playerLink::linkPlayer(course::coursePlayer* p) { ball_ = dynamic_cast<game::player*>(p); }

}  // namespace game
