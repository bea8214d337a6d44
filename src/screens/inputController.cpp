#include "screens/inputController.hpp"

#include "course/sceneController.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Time.hpp"

namespace game {

inputController::~inputController() { platform::forgetLiveInstance(_instance, this); }

inputController* inputController::getInstance() { return platform::findLiveInstance(_instance, "inputController"); }

void inputController::awake() { _instance = this; }

void inputController::start() {
    ratio = float(platform::Screen::width()) / float(platform::Screen::height());
    // The whole width and the lower 87.5 % of the height jump; a square of one
    // eighth of the height in the top-left corner pauses.
    button_jump_bounds = buttonBounds(platform::Bounds{{0, -0.125f, 0}, {2 * ratio, 1.75f, 0}}, {0, 0, 0});
    button_pause_bounds = buttonBounds(platform::Bounds{{0.125f - ratio, 0.875f, 0}, {0.25f, 0.25f, 0}}, {0, 0, 0});
}

void inputController::update() {
    using platform::Input;
    using platform::TouchPhase;
    if (Input::backKeyDown()) doPause();
    jump = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const auto& t = Input::getTouch(i);
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (button_jump_bounds.contains(t.position) && !ended) jump = true;
        if (button_pause_bounds.contains(t.position)) doPause();
    }
    if (jump) {
        jumpTime += 0.016f;
        jumpTimeStay = jumpTime;
    } else {
        jumpTime = 0;
    }
}

void inputController::doPause() {
    if (pauseMenuToggle) {
        pauseMenuToggle();
        return;
    }
    // Until the pause menu exists the request toggles the course's pause; a
    // finger resting on the corner toggles it once, not every frame.
    int64_t frame = platform::Time::frameCount();
    bool continued = frame - lastPauseRequestFrame_ <= 1;
    lastPauseRequestFrame_ = frame;
    auto* course = course::sceneController::getInstance();
    if (!course || continued) return;
    if (course->pause_bool)
        course->unPause();
    else
        course->pause();
}

}  // namespace game
