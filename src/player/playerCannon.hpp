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

}  // namespace game
