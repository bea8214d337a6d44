#include "player/playerTrace.hpp"

#include "platform/Trace.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"

namespace game {

namespace {
nlohmann::json vec(platform::Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
}  // namespace

void tracePlayer(player& p) {
    if (!platform::Trace::enabled()) return;
    platform::Trace::setProvider("player", [&p] {
        return nlohmann::json{{"pos", vec(p.pos)},
                              {"vel", vec(p.vel)},
                              {"speed", p.speed},
                              {"speedTarget", p.speedTarget},
                              {"speedEvaluated", p.speedEvaluated},
                              {"speedTargetEvaluated", p.speedTargetEvaluated},
                              {"status", int(p.status)},
                              {"health", p.health},
                              {"jumpCount", p.jumpCount},
                              {"onGround", p.onGround},
                              {"isJumping", p.isJumping},
                              {"isDying", p.isDying},
                              {"isDead", p.isDead},
                              {"radius", p.radius},
                              {"rotation", p.rotation}};
    });
}

void traceCamera(cameraFollow& c) {
    if (!platform::Trace::enabled()) return;
    platform::Trace::setProvider("camera", [&c] {
        return nlohmann::json{{"pos", vec(c.pos)},       {"posZ", c.posZ},   {"leftX", c.leftX},
                              {"rightX", c.rightX},      {"topY", c.topY},   {"botY", c.botY},
                              {"ratioType", int(c.ratioType)}};
    });
}

void stopTracePlayer() { platform::Trace::removeProvider("player"); }
void stopTraceCamera() { platform::Trace::removeProvider("camera"); }

}  // namespace game
