#pragma once
// The player's ride through a cannon: taken in at the mouth, pulled into the
// cannon and shrunk away over cannonMaxPullTime, then shot out along the
// cannon's fixed arc (or, for a revive, the revive arc from where it died).
namespace game {

class player;
class cannon;

/// Starts the pull into `c`; ignored during a flight or while a pull runs.
void goIntoCannon(player& p, cannon& c);
/// Starts the flight out of the current cannon, or from reviveStartPos for a
/// revive; ignored while already flying.
void shootFromCannon(player& p, bool fromRevive);
/// One step of the pull into the current cannon; true while it runs.
bool advanceCannonPull(player& p);
/// The ball's place on the current cannon's arc (the revive arc without one).
void cannonFlight(player& p);
/// Horizontal speed of a cannon's shot; the revive shot (no cannon) flies at 8.
float cannonHorizontalShotSpeed(const cannon* c);

}  // namespace game
