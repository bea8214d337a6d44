#pragma once
// The player's and the camera's fields in the per-frame trace.
namespace game {

class player;
class cameraFollow;

/// Adds the "player" field to every trace line while p lives (no-op when not tracing).
void tracePlayer(player& p);
void traceCamera(cameraFollow& c);
void stopTracePlayer();
void stopTraceCamera();

}  // namespace game
