// The player's encounters with monsters and their rocks: a stomp from above
// kills the monster and bounces the ball up, a touch from the side or below
// costs a heart (the shrinking and the darkening monsters add their effect),
// the metal ball knocks monsters and rocks away, and the big monster's bite
// swallows any ball but the metal one.
#include "player/playerMonsters.hpp"

#include <algorithm>
#include <cmath>

#include "course/collectionType.hpp"
#include "course/objectCollection.hpp"
#include "course/sceneController.hpp"
#include "objects/monster.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "player/player.hpp"
#include "sound/soundController.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

::soundController* sounds() { return ::soundController::getInstance(); }

// The metal rider smashes with its own face; the other riders, metal for a while, smash as
// the metal ball they have become.
void playKillClip(player& p) {
    if (!p.clips.character) return;
    if (p.type != playerType::playerC) {
        p.clips.character->Play(p.clips.clip_playerC_item_kill);
        return;
    }
    p.clips.character->Play(p.status == course::playerStatus::magnet ? p.clips.clip_playerC_kill_magnet
                                                                     : p.clips.clip_playerC_kill);
}

void hide(movie* m) {
    if (!m) return;
    if (auto* r = m->gameObject().renderer()) r->setVisible(false);
}

}  // namespace

bool checkMonsterCollision(player& p, monster& m) {
    auto* s = sounds();
    const platform::Vec2 d = m.pos - p.motion.pos;
    const float reach = m.radius + p.radius;
    if (m.isDying == 0 && glm::dot(d, d) < reach * reach) {
        if (m.type == course::monsterG) {
            // Attacks when the ball reaches it within 0.26 s.
            if ((p.powerUp.metalPower || p.ballType != ballType::ballX) &&
                p.motion.vel.x * 0.26f > m.pos.x - p.motion.pos.x)
                m.monsterGAttack();
            return false;
        }
        const float magnitude = std::sqrt(glm::dot(p.motion.moved, p.motion.moved));
        if (magnitude <= 0) return false;  // no travel, no swept contact
        const platform::Vec2 hit = m.checkCollision(p.motion.lastPos, p.radius, p.motion.moved / magnitude, magnitude);
        if (hit.y < 0) return false;
        p.hurt.relHitPos = hit - m.pos;
        if (m.hurtPlayer) return true;
        if (!p.powerUp.metalPower) {
            if (p.hurt.relHitPos.y > m.hitBorder) {
                p.motion.vel.y = 2.25f;
                p.jump.stopGoingWhenNotJumping = false;
                m.explode();
                p.jump.jumpCount = 1;
                if (s) s->kill.play();
                p.clips.alreadyBlinked = false;
                return true;
            }
            m.hurtPlayer = true;
            if (p.ballType == ballType::ballX) {
                if (s) s->invisible.play();
            } else if (p.getHurt(true)) {
                if (m.type == course::monsterC) {
                    p.powerUp.gettingSmallT = 0;
                    if (s) s->shrinking.play();
                } else if (m.type == course::monsterF) {
                    // The darkening plays the dimming sound itself.
                    if (auto* f = foreground::instanceIfAny()) f->setDarkness(true);
                }
            }
            return true;
        }
        // The metal ball knocks it away, up and to the right.
        if (s) s->metal_kill.play();
        m.dieFromMetalBall(std::clamp(p.motion.vel.x / 3, 0.0f, 1.0f));
        playKillClip(p);
        return false;
    }
    if (m.isShooting && !m.rockIsKilled) {
        const platform::Vec2 r = m.rockPos - p.motion.pos;
        const float rockReach = m.rockRadius + p.radius;
        if (glm::dot(r, r) < rockReach * rockReach) {
            if (p.powerUp.metalPower) {
                m.killRockFromMetalBall();
                playKillClip(p);
                if (s) s->metal_kill.play();
            } else {
                p.getHurt(true);
            }
        }
    }
    return false;
}

bool monsterGEat(player& p) {
    if (p.powerUp.metalPower) {
        playKillClip(p);
        return false;
    }
    p.dying.isDead = true;
    p.dying.dyingTimer = 0.6f;
    hide(p.clips.ball);
    hide(p.clips.character);
    hide(p.clips.item);
    hide(p.clips.countdown);
    if (auto* s = sounds()) {
        s->setMusicVolume(0, 0.25f);
        s->countdownStop();
    }
    return true;
}
}  // namespace game
