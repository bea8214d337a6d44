/*
 * Steps up to three eyes through their blink images, one tick at a time. An eye counts down while
 * its image index is -1, then walks the single or double sequence, clears its sprite and raises
 * its finished flag. Once all three flags are up, update() draws new pauses for everyone. Eyes
 * that take no part keep the flag init() raised, so they never hold up the others.
 */
#include "sprites/blinkingEyes.hpp"

#include "platform/Random.hpp"

namespace game {
namespace {

// An index outside the sequence clears the renderer, so an eye without images simply stays open.
void show(platform::SpriteRenderer* render, const blinkingEyes::sprites& seq, int32_t index) {
    if (!render) return;
    if (index >= 0 && size_t(index) < seq.size())
        render->setSprite(seq[size_t(index)]);
    else
        render->clearSprite();
}

}  // namespace

void blinkingEyes::fillSpriteArrays(sprites& singleBlink, sprites& doubleBlink) {
    const size_t n = singleBlink.size();
    if (n == 0) {
        doubleBlink.clear();
        return;
    }
    singleBlink.reserve(2 * n - 1);
    // The test lowers k before the body runs, so copying starts at n - 2 and the last image is not
    // doubled: s0 s1 s2 becomes s0 s1 s2 s1 s0. With one image nothing is added.
    for (size_t k = n - 1; k-- > 0;) singleBlink.push_back(singleBlink[k]);
    doubleBlink.clear();
    doubleBlink.reserve(2 * singleBlink.size());
    doubleBlink.insert(doubleBlink.end(), singleBlink.begin(), singleBlink.end());
    doubleBlink.insert(doubleBlink.end(), singleBlink.begin(), singleBlink.end());
}

// Mirrors the lists in place, so a second call would mirror them again: 3 images become 5, then 9.
void blinkingEyes::init() {
    fillSpriteArrays(l_sprites, l_sprites_double);
    if (doRight) fillSpriteArrays(r_sprites, r_sprites_double);
    if (doMiddle) fillSpriteArrays(m_sprites, m_sprites_double);
    setCountdown();
    next_double_blink_index = 0;
    l_finishedBlinking = r_finishedBlinking = m_finishedBlinking = true;
}

void blinkingEyes::setCountdown() {
    // The base pause is shared and only the extra is drawn per eye, which keeps the eyes close
    // together.
    const int32_t base = platform::Random::range(minTimeToNextBlink, maxTimeToNextBlink);
    auto extra = [this] { return overlapStrength > 0 ? platform::Random::range(0, overlapStrength) : 0; };
    l_timeToNextBlink = base + extra();
    l_finishedBlinking = false;
    if (doRight) {
        r_timeToNextBlink = base + extra();
        r_finishedBlinking = false;
    }
    if (doMiddle) {
        m_timeToNextBlink = base + extra();
        m_finishedBlinking = false;
    }
    doDouble = double_blink_sequence[size_t(next_double_blink_index)];
    next_double_blink_index = (next_double_blink_index + 1) % int32_t(double_blink_sequence.size());
}

void blinkingEyes::updateEye(int32_t& currentSprite, int32_t& timeToNextBlink, platform::SpriteRenderer* render,
                             const sprites& spritesSingle, const sprites& spritesDouble, bool& finishedBlinking) const {
    if (currentSprite < 0) {
        // This eye has blinked already and waits, open, for the others to finish.
        if (timeToNextBlink < 0) return;
        // A pause of 3 reaches 0 on the third tick and starts the blink on the fourth.
        if (--timeToNextBlink < 0) {
            currentSprite = 0;
            show(render, spritesSingle, 0);
        }
        return;
    }
    const sprites& seq = doDouble ? spritesDouble : spritesSingle;
    ++currentSprite;
    // With 5 images, indices 1 to 4 are shown on the following ticks and the fifth tick ends the
    // blink.
    if (size_t(currentSprite) >= seq.size()) {
        currentSprite = -1;
        finishedBlinking = true;
        if (render) render->clearSprite();
    } else {
        show(render, seq, currentSprite);
    }
}

void blinkingEyes::update() {
    if (++currentFrame < framesPerImage) return;
    currentFrame = 0;
    updateEye(l_currentSprite, l_timeToNextBlink, l_render, l_sprites, l_sprites_double, l_finishedBlinking);
    if (doRight)
        updateEye(r_currentSprite, r_timeToNextBlink, r_render, r_sprites, r_sprites_double, r_finishedBlinking);
    if (doMiddle)
        updateEye(m_currentSprite, m_timeToNextBlink, m_render, m_sprites, m_sprites_double, m_finishedBlinking);
    if (l_finishedBlinking && r_finishedBlinking && m_finishedBlinking) setCountdown();
}

void blinkingEyes::setState(bool offOn) {
    if (l_render) l_render->setVisible(offOn);
    if (doRight && r_render) r_render->setVisible(offOn);
    if (doMiddle && m_render) m_render->setVisible(offOn);
}

}  // namespace game
