#include "screens/inputController.hpp"

#include "course/sceneController.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Trace.hpp"
#include "screens/end.hpp"
#include "screens/globalController.hpp"
#include "screens/instructions.hpp"
#include "screens/pause.hpp"

namespace game {

inputController::~inputController() {
    if (_instance == this) platform::Trace::removeProvider("input");
    platform::forgetLiveInstance(_instance, this);
}

inputController* inputController::getInstance() { return platform::findLiveInstance(_instance, "inputController"); }

void inputController::awake() { _instance = this; }

void inputController::start() {
    ratio = float(platform::Screen::width()) / float(platform::Screen::height());
    // The whole width and the lower 87.5 % of the height jump; a square of one
    // eighth of the height in the top-left corner pauses.
    button_jump_bounds = buttonBounds(platform::Bounds{{0, -0.125f, 0}, {2 * ratio, 1.75f, 0}}, {0, 0, 0});
    button_pause_bounds = buttonBounds(platform::Bounds{{0.125f - ratio, 0.875f, 0}, {0.25f, 0.25f, 0}}, {0, 0, 0});
    // The App's touches of the frame and the jump signal they give, side by side.
    platform::Trace::setProvider("input", [this] {
        return nlohmann::json{{"jump", jump}, {"jumpTime", jumpTime}, {"jumpTimeStay", jumpTimeStay}};
    });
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
        // Only the frame a touch lands on the corner asks: a finger resting there
        // would otherwise open and close the pause over and over.
        if (t.phase == TouchPhase::Began && button_pause_bounds.contains(t.position)) doPause();
    }
    if (jump) {
        jumpTime += 0.016f;
        jumpTimeStay = jumpTime;
    } else {
        jumpTime = 0;
    }
}

void inputController::doPause() {
    auto* course = course::sceneController::getInstance();
    if (!course) return;
    const globalController* flow = globalController::getInstance();
    const bool inGame = !flow || flow->activeCamera() == "game";
    const instructions* help = instructions::findInstance();
    const bool helpGone = !help || help->status == instructionsStatus::gone;
    // The game-over screen takes its own touches and the back key.
    const end* over = end::findInstance();
    const bool overGone = !over || over->status == endStatus::gone;
    if (!inGame || !helpGone || !overGone) return;
    game::pause* menu = game::pause::getInstance();
    if (!menu) {
        // Scenes without a pause screen: the request pauses and resumes the course.
        if (course->pause_bool)
            course->unPause();
        else
            course->pause();
        return;
    }
    // Opens the pause while the game runs freely; closes it once it is fully up.
    if (!course->pause_bool && menu->status == pauseStatus::gone) {
        menu->appear();
        course->pause();
    } else if (menu->status == pauseStatus::here) {
        menu->exit(false);
    }
}

}  // namespace game
