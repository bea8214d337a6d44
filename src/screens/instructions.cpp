/*
 * Moves the help panel through four states. appear() starts the drop-in, update() carries it on
 * until the panel rests and the play button listens, exit() starts the slide-away, and the end of
 * that slide hides the screen. Both slides share one clock, animT, which appear() and exit()
 * restart. awake() has to come first, because it lays out the signs and fetches the curves and
 * depth that the slides use. calledFromPause, set on opening, decides at the end whether the
 * course and music are started or left to the pause screen.
 */
#include "screens/instructions.hpp"

#include <cmath>

#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/droppingPanel.hpp"
#include "screens/menuKeys.hpp"
#include "screens/showMovie.hpp"
#include "sound/soundController.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

// Does nothing in a scene without a sound controller, so the panel also works silently.
void playDialogSound(int clip) {
    if (auto* s = soundController::getInstance()) s->dialog.play(clip);
}

}  // namespace

instructions::~instructions() { platform::forgetLiveInstance(_instance, this); }

instructions* instructions::getInstance() { return platform::findLiveInstance(_instance, "instructions"); }
instructions* instructions::findInstance() { return platform::findLiveInstance(_instance, ""); }

// Lays the panel out once from the camera's values. The iPad ratio gets fixed positions; other
// ratios stretch the positions already set in the scene. It ends hidden, so showing the screen
// takes a call to appear() or appearImmediately().
void instructions::awake() {
    _instance = this;
    cameraFollow* cam = readyGameCamera();
    panel = layOutDroppingPanel(transform(), cam, 0.88f);
    status = instructionsStatus::gone;

    if (cam && cam->ratioType == ratioTypes::iPad) {
        platform::Log::debug("start (instructions ipad");
        auto place = [](movie* m, platform::Vec3 at) {
            if (m) m->transform().setLocalPosition(at);
        };
        place(play_sprite, {0.88f, -0.78f, 0});
        place(signs[0], {-0.63f, 0.63f, 0});
        place(signs[1], {-0.56f, -0.06f, 0});
        place(signs[2], {-0.58f, -0.62f, 0});
        place(signs[3], {0.88f, 0.32f, 0});
        if (bg) bg->transform().setLocalScale({0.58f, 0.7f, 1});
        platform::Log::debug("end (instructions ipad");
    } else {
        // Without a camera the factor is 1 and the positions stay as they were placed.
        const float f = cam ? cam->deviceWidnessFactor : 1;
        // Scales x only: with a factor of 1.2 a sign at x 0.5 moves to 0.6, at the same height and
        // depth. It multiplies the current position, so a second pass over the same sprite would
        // stretch it twice.
        auto stretch = [f](movie* m) {
            if (!m) return;
            platform::Vec3 q = m->transform().localPosition();
            m->transform().setLocalPosition({q.x * f, q.y, q.z});
        };
        for (movie* m : signs) stretch(m);
        stretch(play_sprite);
        if (bg) bg->transform().setLocalScale({0.7f * f, 0.7f, 1});
    }

    // The full-view quad behind the panel, at the shadow object's depth.
    if (shadow) {
        // A mesh the renderer already holds is refilled in place; a new one is made only when
        // there is none.
        auto* mr = shadow->getComponent<platform::MeshRenderer>();
        if (mr) shadowMesh = mr->mesh;
        if (!shadowMesh) shadowMesh = std::make_shared<platform::Mesh>();
        setViewQuad(*shadowMesh, std::abs(shadow->transform().localPosition().z), cam);
        shadowMesh->markChanged();
    }
    // Comes after the quad was built, because it overwrites that geometry with the foreground's
    // shadow. Without a foreground the plain quad stays.
    takeFrameShadow();
    setMenuState(false);
}

void instructions::takeFrameShadow() {
    // The frame's soft inner shadow, copied from the foreground once it is
    // built, drawn with the frame's picture behind the panel.
    foreground* front = foreground::instanceIfAny();
    if (!front || !shadow) return;
    // Asked for before shadowMesh is read, so the copy does not depend on which of the two
    // components was created first.
    front->ensureCreated();
    if (!front->shadowMesh) return;
    copyShadow(*front->shadowMesh);
    auto* mine = shadow->getComponent<platform::MeshRenderer>();
    auto* theirs = front->shadow ? front->shadow->getComponent<platform::MeshRenderer>() : nullptr;
    if (mine && theirs) mine->material = theirs->material;
}

// Fills this screen's own mesh instead of adopting the source object, then points the renderer at
// it, which also covers a mesh created here.
void instructions::copyShadow(const platform::Mesh& inShadowMesh) {
    if (!shadowMesh) shadowMesh = std::make_shared<platform::Mesh>();
    shadowMesh->setVertices(inShadowMesh.vertices());
    shadowMesh->setUVs(inShadowMesh.uvs());
    shadowMesh->setTriangles(inShadowMesh.triangles());
    shadowMesh->markChanged();
    if (shadow)
        if (auto* mr = shadow->getComponent<platform::MeshRenderer>()) mr->mesh = shadowMesh;
}

// Switches the frame step and the pictures together, but leaves status, animT and the panel's
// place alone; callers set those themselves.
void instructions::setMenuState(bool offOn) {
    setEnabled(offOn);
    if (bg) {
        bg->setScale(1.15f);
        if (platform::Renderer* r = bg->gameObject().renderer()) r->setVisible(offOn);
        if (offOn) bg->incrementAndUpdateMesh(true);
    }
    showMovieLaidOut(play_sprite, offOn);
    for (movie* m : signs) showMovieLaidOut(m, offOn);
    if (shadow)
        if (platform::Renderer* r = shadow->renderer()) r->setVisible(offOn);
}

// Only the height moves during a slide; x stays centred and the depth is the one found at layout.
void instructions::placePanel(float y) { transform().setLocalPosition({0, y, panel.posZ}); }

// Does not pause the course; the caller must have done that. The panel gets its first position
// from the next update(), and the play button is not read until the slide is over.
void instructions::appear(bool inCalledFromPause) {
    calledFromPause = inCalledFromPause;
    setMenuState(true);
    animT = 0;
    status = instructionsStatus::appearing;
    playDialogSound(0);
}

void instructions::appearImmediately(bool inCalledFromPause) {
    calledFromPause = inCalledFromPause;
    setMenuState(true);
    // The last key of the drop-in curve is the resting height: with three keys it is key(2). An
    // empty curve gives 0. The panel must be placed before the play bounds are built, as they are
    // measured from the button's position.
    placePanel(panel.appear.length() > 0 ? panel.appear.key(panel.appear.length() - 1).value : 0);
    status = instructionsStatus::here;
    buildPlayBounds();
}

// Only starts the slide; hiding the screen and resuming the game wait for its end in update(). The
// clock goes back to 0 because the drop-in left it at its end.
void instructions::exit() {
    status = instructionsStatus::disappearing;
    animT = 0;
    playDialogSound(1);
}

// Measures the play button relative to the camera, at the spot where it stands now. The result is
// not refreshed while the panel moves, so call this once it rests. Without a button or camera the
// former bounds are kept.
void instructions::buildPlayBounds() {
    cameraFollow* cam = cameraFollow::getInstance();
    if (!play_sprite || !cam) return;
    const platform::Vec3 at = play_sprite->transform().position() - cam->transform().position();
    play_bounds = buttonBounds(*play_sprite, at, cam->heightFactor, 1);
    traceButton("instructions", "play", play_bounds);
}

void instructions::update() {
    switch (status) {
        case instructionsStatus::appearing:
            // The step is fixed per frame, not measured: at 0.016 a frame, the end at 0.27 is
            // reached after about 17 frames.
            if (slidePanel(animT, kStep, panel.appear, kAppearEnd, [this](float y) { placePanel(y); })) {
                status = instructionsStatus::here;
                platform::Log::debug("setting the bounds...");
                buildPlayBounds();
            }
            break;
        case instructionsStatus::here:
            if (platform::Input::backKeyDown()) {
                exit();
                break;
            }
            if (confirmKeyPressed()) {
                traceClick("instructions", "play");
                exit();
                break;
            }
            for (int i = 0; i < platform::Input::touchCount(); ++i) {
                if (play_bounds.update(platform::Input::getTouch(i))) {
                    traceClick("instructions", "play");
                    exit();
                    // Leaves the touch loop, so a second finger in the same frame cannot start the
                    // exit again.
                    break;
                }
            }
            break;
        case instructionsStatus::disappearing:
            if (slidePanel(animT, kStep, panel.disappear, kAppearEnd, [this](float y) { placePanel(y); })) {
                status = instructionsStatus::gone;
                setMenuState(false);
                // When the pause screen opened the help, it is still up underneath and resumes the
                // course when it closes. Resuming here would let the game run behind it.
                if (!calledFromPause) {
                    if (auto* course = course::sceneController::getInstance()) course->unPause();
                    if (auto* s = soundController::getInstance()) {
                        s->updateMusicSourceVolume();
                        s->startMusic(true, 0, false);
                    }
                }
            }
            break;
        case instructionsStatus::gone:
            break;
    }
}

}  // namespace game
