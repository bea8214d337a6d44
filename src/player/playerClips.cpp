#include "player/playerClips.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "player/player.hpp"
#include "sprites/movie.hpp"

namespace game {

namespace {

// Every effect clip hides itself when it ends.
void effectsAnimComplete(player& /*p*/, movie& m, int32_t /*clipId*/) {
    m.setEnabled(false);
    showClip(&m, false);
}

// Frame event 1 of a roll clip: the rider starts turning with the ball.
void playerFrameDelegate(player& p, movie& /*m*/, int32_t frameInt, int32_t /*clipId*/) {
    if (frameInt == 1) p.motion.characterRotationPerc = 0.001f;
}

// End of a metal kill clip: back to the roll (or item) clip.
void ballAnimComplete(player& p, movie& m, int32_t clipId) {
    if (!p.powerUp.metalPower || (clipId != p.clips.clip_playerC_kill && clipId != p.clips.clip_playerC_kill_magnet &&
                                  clipId != p.clips.clip_playerC_item_kill))
        return;
    if (p.type == playerType::playerC) {
        m.Play(p.status == playerStatus::magnet ? p.clips.clip_playerC_magnet
                                                : p.clips.clip_rolls[size_t(playerType::playerC)]);
    } else if (p.status == playerStatus::metal) {
        m.Play(p.clips.clip_playerC_item);
    } else {
        platform::Log::debug("kill clip ended outside the metal status");
    }
}

}  // namespace

void showClip(movie* m, bool visible) {
    if (!m) return;
    if (platform::Renderer* r = m->gameObject().renderer()) r->setVisible(visible);
}

void connectClipCallbacks(player& p) {
    if (p.clips.character) {
        p.clips.character->delegateOnFinish = Del::bind<&ballAnimComplete>(&p);
        p.clips.character->delegateOnFrame = DelInt::bind<&playerFrameDelegate>(&p);
    }
    if (p.clips.effects) p.clips.effects->delegateOnFinish = Del::bind<&effectsAnimComplete>(&p);
}

void effectsPlay(player& p, int clipId) {
    if (!p.clips.effects) return;
    p.clips.effects->Play(clipId);
    if (clipId < 0) return;  // the movie has hidden itself; keep it hidden
    p.clips.effects->setEnabled(true);
    showClip(p.clips.effects, true);
    p.clips.effects_constrainDJump = clipId == p.clips.clip_effects_djump;
    p.clips.effects_constrainTrail = clipId == p.clips.clip_effects_trail;
}

}  // namespace game
