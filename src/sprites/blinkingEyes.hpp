#pragma once
// Makes one, two or three eye sprites of a character's face blink at random
// intervals, now and then twice in a row. A plain object inside its screen's
// data: the owner fills the image arrays and renderers, calls init() once,
// update() every frame step and setState() to show or hide the eyes.
//
// Time runs in ticks of framesPerImage frame steps; each blink image stays one
// tick. The next pause is drawn only when every taking-part eye has finished.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/SpriteRenderer.hpp"

namespace game {

class blinkingEyes {
public:
    using sprites = std::vector<platform::Sprite>;

    /// One blink: the closing images; after init(), closing then opening again.
    sprites l_sprites, r_sprites, m_sprites;
    /// A double blink (the single sequence twice), built by init().
    sprites l_sprites_double, r_sprites_double, m_sprites_double;
    platform::SpriteRenderer* l_render = nullptr;
    platform::SpriteRenderer* r_render = nullptr;
    platform::SpriteRenderer* m_render = nullptr;
    /// The right and the middle eye take part (the left one always does).
    bool doRight = false, doMiddle = false;
    int32_t l_timeToNextBlink = 0, r_timeToNextBlink = 0, m_timeToNextBlink = 0;
    int32_t next_double_blink_index = 0;
    static constexpr std::array<bool, 16> double_blink_sequence{false, false, true, false, false, true,  false, true,
                                                                false, false, true, true,  false, false, false, true};
    /// Image shown in the running blink; -1 = open. 0 at start means mid-blink.
    int32_t l_currentSprite = -1, r_currentSprite = -1, m_currentSprite = -1;
    bool doDouble = false;
    bool l_finishedBlinking = true, r_finishedBlinking = true, m_finishedBlinking = true;
    int32_t minTimeToNextBlink = 120, maxTimeToNextBlink = 240;
    /// Each eye waits up to this many extra ticks, so they do not shut in lockstep.
    int32_t overlapStrength = 2;
    int32_t framesPerImage = 2;
    int32_t currentFrame = 0;

    /// singleBlink s0..s(n-1) becomes s0..s(n-1), s(n-2)..s0; doubleBlink that twice.
    static void fillSpriteArrays(sprites& singleBlink, sprites& doubleBlink);
    void init();
    /// Draws the next pause of every taking-part eye and whether that blink is double.
    void setCountdown();
    /// One tick of one eye.
    void updateEye(int32_t& currentSprite, int32_t& timeToNextBlink, platform::SpriteRenderer* render,
                   const sprites& spritesSingle, const sprites& spritesDouble, bool& finishedBlinking) const;
    /// Frame step: one tick every framesPerImage calls.
    void update();
    /// Shows or hides the taking-part eyes.
    void setState(bool offOn);
};

}  // namespace game
