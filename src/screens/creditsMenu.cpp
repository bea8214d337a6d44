/*
 * Runs the credits panel as a small state machine: gone, appearing, here, disappearing and gone
 * again. The appear call switches the panel on, and the update step then moves it along a height
 * curve, measures the back button once it has landed and waits for a key or a tap. Either one
 * starts the slide out, at whose end the panel hides itself and hands the frame step back to the
 * title screen. One timer serves both slides, so each start sets it to zero.
 */
#include "screens/creditsMenu.hpp"

#include "platform/GameObject.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "scores/emailLog.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/droppingPanel.hpp"
#include "screens/mainMenu.hpp"
#include "screens/menuKeys.hpp"
#include "screens/showMovie.hpp"
#include "sound/soundController.hpp"

namespace game {
namespace {

void playDialogSound(int clip) {
    if (auto* s = soundController::getInstance()) s->dialog.play(clip);
}

}  // namespace

creditsMenu::~creditsMenu() { platform::forgetLiveInstance(_instance, this); }

creditsMenu* creditsMenu::getInstance() { return platform::findLiveInstance(_instance, "creditsMenu"); }
creditsMenu* creditsMenu::findInstance() { return platform::findLiveInstance(_instance, ""); }

void creditsMenu::awake() {
    _instance = this;
    emailLog::Log("about to set appearAnim_y");
    cameraFollow* cam = cameraFollow::getInstance();
    // Has to come before the reads of ratioType and deviceWidnessFactor below, which then don't
    // depend on whether the camera woke first.
    if (cam) cam->ensureCreated();
    // The height the panel is placed at in the scene is its hidden position: both curves use it as
    // their far end.
    const float y0 = transform().localPosition().y;
    // The panel reaches 0 at 0.15, bounces up and is back at 0 at 0.27. The bounce key is 0.06
    // here and 0.12 on the other shapes.
    if (cam && cam->ratioType == ratioTypes::iPad)
        appearAnim_y = platform::AnimationCurve{{0, y0}, {0.15f, 0, -15, 2}, {0.21f, 0.06f}, {0.27f, 0, -2, 0}};
    else
        appearAnim_y = platform::AnimationCurve{{0, y0}, {0.15f, 0, -30, 5.5f}, {0.21f, 0.12f}, {0.27f, 0, -5.5f, 0}};
    disappearAnim_y = platform::AnimationCurve{{0, 0}, {0.2f, y0}};
    // Depth scale 1: a zero would collapse the children onto the panel and
    // leave the panel's transform without an inverse.
    const float f = cam ? cam->deviceWidnessFactor : 1;
    transform().setLocalScale({f, 1, 1});
    status = creditsMenuStatus::gone;
    setMenuState(false);
}

void creditsMenu::setMenuState(bool offOn) {
    showRenderer(gameObject().renderer(), offOn);
    setEnabled(offOn);
    showRenderer(back_sprite, offOn);
    showRenderer(names_sprite, offOn);
    if (offOn) platform::Log::debug(" ### setting exitCreditsMenuInSeconds to -1 (onApplicationPause)");
}

// Centres the panel sideways and keeps its depth, so the curves decide nothing but the height.
void creditsMenu::placePanel(float y) {
    const platform::Vec3 p = transform().localPosition();
    transform().setLocalPosition({0, y, p.z});
}

void creditsMenu::appear() {
    animT = 0;
    status = creditsMenuStatus::appearing;
    setMenuState(true);
    playDialogSound(0);
}

// Starts the slide and no more; the title screen gets its frame step back in update, once the
// panel is out.
void creditsMenu::exitCreditsMenu() {
    status = creditsMenuStatus::disappearing;
    animT = 0;
    playDialogSound(1);
}

void creditsMenu::update() {
    switch (status) {
        case creditsMenuStatus::appearing:
            animT += kStep;
            placePanel(appearAnim_y.evaluate(animT));
            // With steps of 0.016 this is first true on the 17th frame, at 0.272. The button can't
            // be measured sooner, as its rectangle would be that of a panel still moving.
            if (animT > kAppearEnd) {
                status = creditsMenuStatus::here;
                // The button is measured with the title screen's root at the origin.
                mainMenu* menu = mainMenu::findInstance();
                platform::Transform* root = menu ? menu->root : nullptr;
                const platform::Vec3 keep = root ? root->localPosition() : platform::Vec3{0, 0, 0};
                if (root) root->setLocalPosition({0, 0, 0});
                if (back_sprite) back_button = spriteButtonNew(*back_sprite);
                // The root goes back within the same frame, so the shift serves the measurement
                // alone.
                if (root) root->setLocalPosition(keep);
                traceButton("credits", "back", back_button);
            }
            break;
        case creditsMenuStatus::here:
            if (confirmKeyPressed()) {
                traceClick("credits", "back");
                exitCreditsMenu();
                // Leaves the switch, so a touch in the same frame can't start the exit a second
                // time.
                break;
            }
            for (int i = 0; i < platform::Input::touchCount(); ++i) {
                if (back_button.update(platform::Input::getTouch(i))) {
                    traceClick("credits", "back");
                    exitCreditsMenu();
                    break;
                }
            }
            break;
        case creditsMenuStatus::disappearing:
            if (slidePanel(animT, kStep, disappearAnim_y, kDisappearEnd, [this](float y) { placePanel(y); })) {
                status = creditsMenuStatus::gone;
                setMenuState(false);
                setEnabled(false);
                // Comes after the panel is hidden, so the title screen doesn't take input while
                // the credits are still sliding.
                if (mainMenu* menu = mainMenu::findInstance()) menu->setEnabled(true);
            }
            break;
        case creditsMenuStatus::gone:
            break;
    }
}

}  // namespace game
