/*
 * Runs the pause panel and the dark overlay behind it through the states appearing, here,
 * disappearing and gone. One clock, animT, drives both the panel's slide and the overlay's shade,
 * and the four buttons are read only while the panel rests. Opening does not stop the course,
 * which is the caller's part, but the end of the slide-away resumes it. Going home skips the slide
 * and leaves the course as it is. awake() must come first, as it supplies the curves and the
 * overlay mesh.
 */
#include "screens/pause.hpp"

#include <cmath>
#include <string>

#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Renderer.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "player/wallet.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/droppingPanel.hpp"
#include "screens/globalController.hpp"
#include "screens/instructions.hpp"
#include "screens/menuKeys.hpp"
#include "screens/showMovie.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

// A scene without a help screen counts as gone, so the pause buttons keep working there.
bool instructionsGone() {
    const instructions* help = instructions::findInstance();
    return !help || help->status == instructionsStatus::gone;
}

}  // namespace

pause::~pause() { platform::forgetLiveInstance(_instance, this); }

pause* pause::getInstance() { return platform::findLiveInstance(_instance, ""); }

void pause::awake() {
    _instance = this;
    cameraFollow* cam = readyGameCamera();
    panel = layOutDroppingPanel(transform(), cam, 0.8f);
    // The two shade curves run between the same values in opposite directions, so leaving starts
    // at the shade where the opening ended. They finish at 0.15, well before the panel's slide
    // ends at 0.27.
    appearAnim_darkAlpha = platform::AnimationCurve{{0, 1}, {0.15f, kDarkness}};
    disappearAnim_darkAlpha = platform::AnimationCurve{{0, kDarkness}, {0.15f, 1}};
    status = pauseStatus::gone;

    if (music_sprite) {
        // Slot 0 is the picture for sound on, slot 1 the grey one for sound off; toggleSound()
        // picks by this order.
        musicButtonsMovieIds[0] = music_sprite->GetClipIdByName("pause_music");
        musicButtonsMovieIds[1] = music_sprite->GetClipIdByName("pause_music_grey");
    }

    // The overlay: one quad that fills the camera's view at its depth.
    if (dark) {
        auto* mr = dark->getComponent<platform::MeshRenderer>();
        if (mr && mr->mesh) darkMesh = mr->mesh;
        if (!darkMesh) darkMesh = std::make_shared<platform::Mesh>();
        setViewQuad(*darkMesh, std::abs(dark->transform().localPosition().z), cam);
        setDarkness(1);
        if (mr) mr->mesh = darkMesh;
        // Needed after setDarkness(), which switches the overlay's renderer on.
        if (platform::Renderer* rr = dark->renderer()) rr->setVisible(false);
    }
    setMenuState(false);
}

// Showing the menu also puts the overlay back to 1, the start of the opening curve. A caller that
// wants another shade has to set it after this call, as appearImmediately() does.
void pause::setMenuState(bool offOn) {
    setEnabled(offOn);
    if (platform::Renderer* r = gameObject().renderer()) r->setVisible(offOn);
    for (movie* m : {play_sprite, music_sprite, question_sprite, home_sprite}) showMovie(m, offOn);
    if (offOn) setDarkness(1);
    if (dark)
        if (platform::Renderer* r = dark->renderer()) r->setVisible(offOn);
}

// Writes one grey value to the quad's four corners and, as a side effect, makes the overlay
// visible. Code that means to hide the overlay must therefore do so after its last call here.
// Without a mesh nothing happens.
void pause::setDarkness(float darkness) {
    if (!darkMesh) return;
    const platform::Color c(darkness, darkness, darkness, 1);
    const platform::Color colors[4] = {c, c, c, c};
    darkMesh->setColors(colors);
    darkMesh->markChanged();
    if (dark)
        if (platform::Renderer* r = dark->renderer()) r->setVisible(true);
}

void pause::placePanel(float y) { transform().setLocalPosition({0, y, panel.posZ}); }

// Starts the slide but leaves the course running; inputController::doPause() pauses it right after
// this call.
void pause::appear() {
    platform::Log::debug("appearing pause");
    setMenuState(true);
    animT = 0;
    status = pauseStatus::appearing;
    if (auto* s = soundController::getInstance()) s->pause.play();
}

// Jumps to the end of the opening without sound or slide. The order counts: setMenuState() resets
// the shade, so kDarkness follows it, and the button bounds are measured only once the panel is in
// place.
void pause::appearImmediately() {
    platform::Log::debug("pause appearing immediately");
    setMenuState(true);
    placePanel(panel.appear.evaluate(kAppearEnd));
    setDarkness(kDarkness);
    status = pauseStatus::here;
    buildBounds();
}

// The argument has no effect; closing from outside takes the same path as the resume button.
void pause::exit(bool /*inShowInstructionsOnExit*/) { leave(); }

// The course stays paused while the panel slides away and is resumed by update() at the end, so
// the player does not run behind a moving menu.
void pause::leave() {
    status = pauseStatus::disappearing;
    animT = 0;
}

// Measures the buttons relative to the camera where they stand now, so it is called only with the
// panel at rest. Without a camera the former bounds stay.
void pause::buildBounds() {
    cameraFollow* cam = cameraFollow::getInstance();
    if (!cam) return;
    const platform::Vec3 camPos = cam->transform().position();
    // Pairs each sprite with the address of the member that receives its bounds, so one loop fills
    // all four; a missing sprite is skipped.
    struct Button {
        movie* sprite;
        buttonBounds* bounds;
        const char* name;
    };
    for (const Button b :
         {Button{play_sprite, &play_bounds, "resume"}, Button{home_sprite, &home_bounds, "home"},
          Button{question_sprite, &question_bounds, "help"}, Button{music_sprite, &music_bounds, "sound"}}) {
        if (!b.sprite) continue;
        *b.bounds = buttonBounds(*b.sprite, b.sprite->transform().position() - camPos, cam->heightFactor, 1);
        traceButton("pause", b.name, *b.bounds);
    }
}

// Leaves at once instead of through leave(), whose slide would end by resuming the course. Setting
// gone directly lets a later request open the menu again.
void pause::goHome() {
    // The run is left where it stands: its coins go into the wallet, its
    // distance does not go into the highscore table.
    placePanel(panel.appear.evaluate(0));
    setDarkness(0);
    if (auto* flow = globalController::getInstance()) flow->toMainMenu();
    setMenuState(false);
    status = pauseStatus::gone;
    if (auto* s = soundController::getInstance()) {
        s->setMusicVolume(0);
        s->setMonsterDVolume(0);
    }
    // Adds the run's whole coin count, not a difference, so this may happen only once for a run.
    if (const player* p = player::getInstance()) wallet::addCoins(p->run.runCoins);
}

// Flips the sound and shows the matching picture. Without a sound controller wasOn is false, so
// the picture for sound on is chosen although nothing is switched.
void pause::toggleSound() {
    soundController* s = soundController::getInstance();
    const bool wasOn = s && s->isOn();
    platform::Log::debug(std::string("soundController.getInstance.isOn(): ") + (wasOn ? "True" : "False"));
    const bool offOn = !wasOn;
    platform::Log::debug(std::string("offOn: ") + (offOn ? "True" : "False"));
    if (s) s->globalSwitch(offOn);
    const int32_t clip = musicButtonsMovieIds[offOn ? 0 : 1];
    // A negative clip id is not played, which leaves the former picture standing.
    if (music_sprite && clip >= 0) music_sprite->Play(clip);
}

void pause::update() {
    switch (status) {
        case pauseStatus::appearing: {
            const bool in = slidePanel(animT, kStep, panel.appear, kAppearEnd, [this](float y) { placePanel(y); });
            // Read after slidePanel() has moved the clock on, so panel and overlay show the same
            // moment.
            setDarkness(appearAnim_darkAlpha.evaluate(animT));
            if (in) {
                status = pauseStatus::here;
                buildBounds();
            }
            break;
        }
        case pauseStatus::here: {
            if (platform::Input::backKeyDown()) {
                leave();
                break;
            }
            // While the help screen is over the pause, touches belong to it:
            // a tap there must not resume the run or go home underneath.
            if (!instructionsGone()) break;
            if (confirmKeyPressed()) {
                traceClick("pause", "resume");
                leave();
                break;
            }
            for (int i = 0; i < platform::Input::touchCount(); ++i) {
                const platform::Touch& touch = platform::Input::getTouch(i);
                // The first button that answers ends the touch loop. After goHome() this matters,
                // because the screen is already hidden and a second finger must not press another
                // button.
                if (play_bounds.update(touch)) {
                    traceClick("pause", "resume");
                    leave();
                    break;
                }
                if (home_bounds.update(touch)) {
                    traceClick("pause", "home");
                    goHome();
                    break;
                }
                if (question_bounds.update(touch)) {
                    traceClick("pause", "help");
                    // Passing true makes the help screen leave the course and music alone when it
                    // closes. This menu keeps the state here meanwhile and reads its buttons again
                    // once the help is gone.
                    if (instructions* help = instructions::findInstance()) help->appear(true);
                    break;
                }
                if (music_bounds.update(touch)) {
                    traceClick("pause", "sound");
                    toggleSound();
                    break;
                }
            }
            break;
        }
        case pauseStatus::disappearing: {
            const bool out = slidePanel(animT, kStep, panel.disappear, kAppearEnd, [this](float y) { placePanel(y); });
            setDarkness(disappearAnim_darkAlpha.evaluate(animT));
            if (out) {
                status = pauseStatus::gone;
                // Until this call the course is still paused. doPause() opens the menu anew only
                // when the course runs and status is gone, so a new request has to wait for both.
                if (auto* course = course::sceneController::getInstance()) course->unPause();
                if (auto* s = soundController::getInstance()) s->updateMusicSourceVolume();
                platform::Log::debug("disappeared pause.");
                // Comes after the last setDarkness() of the slide, which had switched the overlay
                // on again. It also ends the frame step.
                setMenuState(false);
            }
            break;
        }
        case pauseStatus::gone:
            break;
    }
}

}  // namespace game
