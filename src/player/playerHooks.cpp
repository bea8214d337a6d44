#include "player/playerHooks.hpp"

namespace game::later {


// Until the game-over screen exists, "brought up" is remembered so a run ends
// once; the next run start clears it.
namespace {
bool gameOverUp = false;
}
bool gameOverIsGone() { return !gameOverUp; }
void gameOverSetGone() { gameOverUp = false; }
void gameOverAppear() { gameOverUp = true; }
void gameOverResetReviveCounter() {}

}  // namespace game::later
