#pragma once
// The player's clip-player callbacks and small helpers around its five movies.
namespace game {

class player;
class movie;

/// Shows or hides a clip player's quad (nothing when it is missing).
void showClip(movie* m, bool visible);
/// Connects the rider's and the effects' finish and frame callbacks.
void connectClipCallbacks(player& p);
/// Plays an effect clip on the effects player and says whether it follows the ball.
void effectsPlay(player& p, int clipId);

}  // namespace game
