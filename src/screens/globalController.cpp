#include "screens/globalController.hpp"

#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/LiveInstance.hpp"
#include "player/player.hpp"
#include "sound/soundController.hpp"

namespace game {

globalController::~globalController() { platform::forgetLiveInstance(_instance, this); }

globalController* globalController::getInstance() { return platform::findLiveInstance(_instance, "globalController"); }

void globalController::start() {
    _instance = this;
    // The menus are not built yet: every start opens straight into a run, with
    // the first-run instructions counted as seen (what --start game asks for).
    alreadyShownInstructions = true;
    toGame();
}

void globalController::enableOnly(platform::Camera* cam) {
    for (platform::Camera* c : {gameCamera, mainMenuCamera, storeMenuCamera, scoreMenuCamera})
        if (c) c->setEnabled(c == cam);
}

void globalController::toGame() {
    enableOnly(gameCamera);
    if (auto* course = course::sceneController::getInstance()) course->unPause();
    if (auto* p = player::getInstance()) p->comeBackFromMenus();
    if (alreadyShownInstructions) {
        if (auto* s = soundController::getInstance()) s->startMusic(true, 0, false);
    } else {
        alreadyShownInstructions = true;
    }
}

void globalController::onApplicationPause(bool goingToBackground) {
    if (!goingToBackground || !gameCamera || !gameCamera->enabled()) return;
    // The pause menu comes later; until then the course waits for the pause
    // corner or the back key.
    if (auto* course = course::sceneController::getInstance()) course->pause();
}

}  // namespace game
