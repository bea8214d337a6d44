#pragma once
// The splash scene: fades the title in with a smooth step over 21 frames, then
// loads the main scene.
#include "platform/Component.hpp"

namespace platform {
class SpriteRenderer;
}

namespace game {

/// 3a² − 2a³, the smooth step the title fades with.
inline float smoothValue(float a) { return a * a * a + (1 - a) * 3 * a * a; }

class Loading : public platform::Component {
public:
    platform::SpriteRenderer* text = nullptr;
    float splashAlpha = 1;
    /// Just below 0.05 in single precision, so the fade takes 21 frames.
    static constexpr float kStep = 0.04999998211860657f;

    void update() override;

protected:
    void awake() override;
};

}  // namespace game
