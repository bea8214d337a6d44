#include "screens/globalController.hpp"

#include <span>

#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Renderer.hpp"
#include "platform/Trace.hpp"
#include "player/player.hpp"
#include "screens/creditsMenu.hpp"
#include "screens/dialog.hpp"
#include "screens/end.hpp"
#include "screens/instructions.hpp"
#include "screens/mainMenu.hpp"
#include "screens/pause.hpp"
#include "screens/scoreMenu.hpp"
#include "screens/screenArt.hpp"
#include "screens/storeMenu.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"
#include "sprites/ui.hpp"

namespace game {
namespace {

bool isOn(const platform::Camera* c) { return c && c->enabled(); }

void pauseTheCourse() {
    if (auto* course = course::sceneController::getInstance()) course->pause();
}

/// Asks for or releases a group of pictures when `wanted` differs from what was last said.
void hint(int& said, bool wanted, std::span<const std::string_view> art) {
    if (said == int(wanted)) return;
    said = int(wanted);
    platform::VideoBackend* video = platform::App::instance().video();
    if (!video) return;
    if (wanted)
        video->prefetchArt(art);
    else
        video->releaseArt(art);
}

}  // namespace

globalController::~globalController() {
    if (_instance == this) platform::Trace::removeProvider("screen");
    platform::forgetLiveInstance(_instance, this);
}

globalController* globalController::getInstance() { return platform::findLiveInstance(_instance, "globalController"); }

void globalController::awake() {
    // The scene is drawn once before its first step: only the first screen's
    // camera, so that frame draws (and needs on the device) only its art.
    const std::string& first = platform::App::instance().options().start;
    enableOnly(first == "game"     ? gameCamera
               : first == "store"  ? storeMenuCamera
               : first == "scores" ? scoreMenuCamera
                                   : mainMenuCamera);
}

void globalController::start() {
    _instance = this;
    platform::Trace::setProvider("screen", [this] {
        nlohmann::json j = {{"camera", std::string(activeCamera())}};
        if (auto* help = instructions::findInstance()) j["instructions"] = int(help->status);
        if (auto* credits = creditsMenu::findInstance()) j["credits"] = int(credits->status);
        if (auto* menu = game::pause::getInstance()) j["pause"] = int(menu->status);
        if (auto* box = dialog::findInstance()) j["dialog"] = int(box->status);
        if (auto* over = end::findInstance()) j["end"] = int(over->status);
        if (auto* scores = scoreMenu::findInstance(); scores && scores->shown()) j["score"] = scores->traceState();
        if (auto* store = storeMenu::findInstance(); store && store->isOn()) j["store"] = store->traceState();
        return j;
    });
    // The splash has gone for good.
    if (platform::VideoBackend* video = platform::App::instance().video()) video->releaseArt(screenArt::kSplash);
    // The title screen first; --start opens another screen as its button would
    // ("game" counting the help screen as seen).
    const std::string& first = platform::App::instance().options().start;
    // The title screen is off unless it is the one shown: left on behind the
    // game, its buttons would still take the game's taps.
    if (mainMenu* title = mainMenu::findInstance(); title && (first == "game" || first == "store" || first == "scores"))
        title->setMenuState(false);
    if (first == "game") {
        alreadyShownInstructions = true;
        toGame();
    } else if (first == "store") {
        toStoreMenu();
    } else if (first == "scores") {
        toScoreMenu();
    } else {
        toMainMenu();
    }
}

std::string_view globalController::activeCamera() const {
    if (isOn(gameCamera)) return "game";
    if (isOn(storeMenuCamera)) return "store";
    if (isOn(scoreMenuCamera)) return "score";
    return "main";
}

void globalController::enableOnly(platform::Camera* cam) {
    for (platform::Camera* c : {gameCamera, mainMenuCamera, storeMenuCamera, scoreMenuCamera})
        if (c) c->setEnabled(c == cam);
}

void globalController::pauseCourse() { pauseTheCourse(); }

void globalController::toGame() {
    enableOnly(gameCamera);
    // The pause menu, when it is up, stays up and keeps the course paused.
    game::pause* menu = game::pause::getInstance();
    if (menu && menu->status == pauseStatus::here)
        menu->setMenuState(true);
    else if (auto* course = course::sceneController::getInstance())
        course->unPause();
    if (ui* hud = ui::findInstance())
        if (hud->pause)
            if (auto* r = hud->pause->gameObject().renderer()) r->setVisible(true);
    if (auto* p = player::getInstance()) p->comeBackFromMenus();
    if (alreadyShownInstructions) {
        if (auto* s = soundController::getInstance()) s->startMusic(true, 0, false);
    } else if (auto* help = instructions::findInstance()) {
        help->appearImmediately(false);
        pauseCourse();
        alreadyShownInstructions = true;
    }
    if (dialog* box = dialog::findInstance()) box->setMenuState(false);
}

void globalController::toMainMenu() {
    enableOnly(mainMenuCamera);
    pauseCourse();
    if (mainMenu* menu = mainMenu::findInstance()) menu->setMenuState(true);
}

void globalController::toStoreMenu() {
    enableOnly(storeMenuCamera);
    pauseCourse();
    if (storeMenu* store = storeMenu::findInstance()) store->setMenuState(true);
}

void globalController::toScoreMenu() {
    enableOnly(scoreMenuCamera);
    pauseCourse();
    if (scoreMenu* scores = scoreMenu::getInstance()) scores->setMenuState(true);
}

bool globalController::pauseNoticeApplies() const {
    const instructions* help = instructions::findInstance();
    // The game-over screen already holds the frozen game; the pause would lie over it.
    const end* over = end::findInstance();
    return isOn(gameCamera) && (!help || help->status == instructionsStatus::gone) &&
           (!over || over->status == endStatus::gone);
}

void globalController::openPauseNow() {
    // Also over a pause that is leaving: it stands up again at once.
    game::pause* menu = game::pause::getInstance();
    if (menu && menu->status != pauseStatus::here) menu->appearImmediately();
    if (auto* course = course::sceneController::getInstance(); course && !course->pause_bool) course->pause();
}

void globalController::onApplicationPause(bool goingToBackground) {
    if (!goingToBackground) return;  // coming back never resumes by itself
    if (pauseNoticeApplies()) {
        openPauseNow();
        return;
    }
    // A help screen on its way out would start the run unattended: pause as
    // soon as it has gone.
    const instructions* help = instructions::findInstance();
    if (isOn(gameCamera) && help && help->status == instructionsStatus::disappearing) pendingPauseNotice_ = true;
}

void globalController::update() {}

void globalController::updateResidentArt() {
    const game::pause* menu = game::pause::getInstance();
    const end* over = end::findInstance();
    const instructions* help = instructions::findInstance();
    const bool pauseUp = menu && menu->status != pauseStatus::gone;
    // The pause and the game-over screen lead to the title screen and the
    // store: their art is decoded while those screens come in.
    const bool menus = !isOn(gameCamera) || pauseUp || (over && over->status != endStatus::gone);
    // The help screen shows before the first run and from the pause.
    const bool helpShown = !alreadyShownInstructions || pauseUp || (help && help->status != instructionsStatus::gone);
    hint(titleArt_, menus, screenArt::kTitle);
    hint(storeArt_, menus, screenArt::kStoreAndScores);
    hint(helpArt_, helpShown, screenArt::kHelp);
}

void globalController::lateUpdate() {
    updateResidentArt();
    if (!pendingPauseNotice_) return;
    const instructions* help = instructions::findInstance();
    if (help && help->status != instructionsStatus::gone) return;
    pendingPauseNotice_ = false;
    if (isOn(gameCamera)) openPauseNow();
}

}  // namespace game
