/*
 * Registers callbacks that put the player's and the camera's current state into the trace as JSON.
 * Each callback holds a reference, not a copy, so it reads the fields as they stand when the trace
 * calls it. The object must therefore outlive its registration, which the matching stop function
 * ends.
 */
#include "player/playerTrace.hpp"

#include "platform/Trace.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"

namespace game {

namespace {
// Gives a two-element array, so a position of x 3 and y 4.5 is written as [3.0,4.5].
nlohmann::json vec(platform::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
}  // namespace

// Tracing is checked once, here: when it is off, nothing is registered and the lambda is never
// built.
void tracePlayer(player& p) {
    if (!platform::Trace::enabled()) return;
    // The name is the key that stopTracePlayer removes, so the two strings must stay equal.
    platform::Trace::setProvider("player", [&p] {
        return nlohmann::json{{"pos", vec(p.motion.pos)},
                              {"vel", vec(p.motion.vel)},
                              {"speed", p.motion.speed},
                              {"speedTarget", p.motion.speedTarget},
                              {"speedEvaluated", p.speedEvaluated},
                              {"speedTargetEvaluated", p.speedTargetEvaluated},
                              {"status", int(p.status)},
                              {"health", p.health},
                              {"jumpCount", p.jump.jumpCount},
                              {"onGround", p.motion.onGround},
                              {"isJumping", p.jump.isJumping},
                              {"isDying", p.dying.isDying},
                              {"isDead", p.dying.isDead},
                              {"radius", p.radius},
                              {"rotation", p.motion.rotation},
                              {"cannonTimer", p.cannonRide.cannonTimer},
                              {"cannonShootMode", p.cannonShootMode}};
    });
}

void traceCamera(cameraFollow& c) {
    if (!platform::Trace::enabled()) return;
    platform::Trace::setProvider("camera", [&c] {
        return nlohmann::json{{"pos", vec(c.pos)},
                              {"posZ", c.posZ},
                              {"leftX", c.leftX},
                              {"rightX", c.rightX},
                              {"topY", c.topY},
                              {"botY", c.botY},
                              {"ratioType", int(c.ratioType)}};
    });
}

// Call this before the player is destroyed, or the callback would read through a dangling
// reference.
void stopTracePlayer() { platform::Trace::removeProvider("player"); }
void stopTraceCamera() { platform::Trace::removeProvider("camera"); }

}  // namespace game
