#pragma once
// Keyboard play of the menus: Return (or Enter, or Space) presses a screen's
// main button, as a tap on it would.
#include "platform/Input.hpp"

namespace game {

inline bool confirmKeyPressed() {
    using platform::Input;
    return Input::keyPressed("return") || Input::keyPressed("keypad_enter") || Input::keyPressed("space");
}

}  // namespace game
