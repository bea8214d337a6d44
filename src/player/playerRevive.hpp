#pragma once
// A paid revive: the ball comes back to life where it died (or on the course
// floor when it fell out) and is shot back onto the course along the revive arc.
namespace game {

class player;

/// Ends any cannon pull or flight still running, restores hearts, size and
/// looks, and starts the revive flight with the music.
void revive(player& p);

}  // namespace game
