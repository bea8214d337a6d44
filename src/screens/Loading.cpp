/*
 * Raises splashAlpha by a fixed step per update, whatever the frame time, and requests the "ball"
 * scene only in the update that reaches 1; later updates hold the title at opaque white.
 */
#include "screens/Loading.hpp"

#include <algorithm>

#include "platform/App.hpp"
#include "platform/SpriteRenderer.hpp"

namespace game {

void Loading::awake() {
    splashAlpha = 0;
    if (text) text->color = {1, 1, 1, 0};
}

void Loading::update() {
    if (splashAlpha < 1) {
        splashAlpha += kStep;
        float a = std::clamp(splashAlpha, 0.0f, 1.0f);
        if (text) text->color = {1, 1, 1, smoothValue(a)};
        if (splashAlpha >= 1) platform::App::instance().requestScene("ball");
    } else if (text) {
        text->color = platform::Color::white();
    }
}

}  // namespace game
