/*
 * Lays out the title screen for a narrow or a wide display, measures its buttons once, and then
 * turns a confirm key or a tap into one change of screen per frame. For play, store and scores it
 * tells globalController first and then hides itself; for credits it only stops its own frame step
 * and leaves the picture standing. Blinking runs beside this: a countdown in update() starts short
 * delayed routines that show an eye and play its clip, and the clip's finish callback hides the
 * eye again.
 */
#include "screens/mainMenu.hpp"

#include <string>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/creditsMenu.hpp"
#include "screens/globalController.hpp"
#include "screens/menuKeys.hpp"
#include "screens/showMovie.hpp"
#include "sprites/atlasSprite.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

/// Logical pixels a unit of the title screen's background pictures: 640 px
/// high covers the view's height of 2 at scale 1.
constexpr float kBgPixelsPerUnit = 320;

}  // namespace

mainMenu::~mainMenu() { platform::forgetLiveInstance(_instance, this); }

mainMenu* mainMenu::getInstance() { return platform::findLiveInstance(_instance, "mainMenu"); }
mainMenu* mainMenu::findInstance() { return platform::findLiveInstance(_instance, ""); }

// Camera and sprites are made ready first, because the code below reads the camera's width factor
// and measures the sprites, whichever order the scene creates them in.
void mainMenu::awake() {
    _instance = this;
    for (platform::GameObject* o : scene().findWithTag("DELETEAFTERLOAD")) {
        platform::Log::debug("destroying object: " + o->name());
        o->destroy();
    }
    cameraFollow* cam = cameraFollow::getInstance();
    if (cam) cam->ensureCreated();
    for (movie* m : {play_sprite, store_sprite, score_sprite, blink_l, blink_r})
        if (m) m->ensureCreated();

    // Width over height picks the layout: 1024 by 768 gives 1.33 and takes the tablet pictures,
    // 1136 by 640 gives 1.78 and takes the wide ones.
    const float a = float(platform::Screen::width()) / float(platform::Screen::height());
    if (a < 1.4f) {
        if (bg) {
            bg->setSprite(atlasSprite("main_bg_ipad", "main_bg_ipad", kBgPixelsPerUnit));
            bg->gameObject().transform().setLocalScale({kTabletBgScale, kTabletBgScale, kTabletBgScale});
        }
        // The clip is named here; blinkRoutine() later calls Play() without a name.
        if (blink_r) blink_r->Play("main_blink_l");
        if (blink_l) blink_l->Play("main_blink_r");
        if (credits_sprite) credits_sprite->gameObject().transform().setLocalPosition({1.007f, -0.706f, 0});
    } else {
        const float f = cam ? cam->deviceWidnessFactor : 1;
        if (bg) {
            bg->setSprite(atlasSprite("main_bg_iphone", "main_bg_iphone", kBgPixelsPerUnit));
            bg->gameObject().transform().setLocalScale({f, 1, 1});
        }
        if (blink_r) blink_r->Play("main_blink_iphone_l");
        if (blink_l) blink_l->Play("main_blink_iphone_r");
        if (credits_sprite) {
            platform::Transform& t = credits_sprite->gameObject().transform();
            const platform::Vec3 p = t.localPosition();
            // Moves the credits button outward a little more than the background stretches. At f =
            // 1 it stays in place; at f = 1.2 the factor is 0.2 * 1.15 + 1 = 1.23, so x 1.0
            // becomes 1.23.
            t.setLocalPosition({((f - 1) * 1.15f + 1) * p.x, p.y, 0});
        }
    }
    for (movie* eye : {blink_l, blink_r})
        if (eye) eye->delegateOnFinish = Del::bind<&mainMenu::eyes_completedAnim>(this);

    // The rectangles are measured with the root at the origin.
    const platform::Vec3 keep = root ? root->localPosition() : platform::Vec3{0, 0, 0};
    if (root) root->setLocalPosition({0, 0, 0});
    if (play_sprite) play_button = spriteButton(*play_sprite);
    if (store_sprite) store_button = spriteButton(*store_sprite);
    if (score_sprite) score_button = spriteButton(*score_sprite);
    if (credits_sprite) credits_button = spriteButtonNew(*credits_sprite);
    if (root) root->setLocalPosition(keep);
    // The stacked buttons meet halfway between their drawn edges: no gap, no overlap.
    const float storeBottom = store_button.minY;
    // Takes the mean of the two facing edges: a store top of 0.30 and a play bottom of 0.20 both
    // become 0.25. The same sum closes a gap. It relies on play standing above store, and store
    // above scores.
    const float upper = (store_button.maxY + play_button.minY) / 2;
    store_button.maxY = play_button.minY = upper;
    const float lower = (score_button.maxY + storeBottom) / 2;
    score_button.maxY = store_button.minY = lower;
    // Traced after the edges were moved, so the trace holds the rectangles that touches are tested
    // against.
    traceButton("main", "play", play_button);
    traceButton("main", "store", store_button);
    traceButton("main", "scores", score_button);
    traceButton("main", "credits", credits_button);
}

// Shows or hides the screen and starts or stops its frame step with it. The eyes are an exception:
// their renderers go off in both cases, since an eye may be seen only while its clip runs, and
// just their movies are switched along.
void mainMenu::setMenuState(bool offOn) {
    setEnabled(offOn);
    showRenderer(bg, offOn);
    showMovie(play_sprite, offOn);
    showMovie(store_sprite, offOn);
    showMovie(score_sprite, offOn);
    showRenderer(credits_sprite, offOn);
    for (movie* eye : {blink_l, blink_r}) {
        if (!eye) continue;
        showRenderer(eye->gameObject().renderer(), false);
        eye->setEnabled(offOn);
    }
    showRenderer(loadingSprite2, false);
}

void mainMenu::eyes_completedAnim(movie& m, int) { showRenderer(m.gameObject().renderer(), false); }

// Shows one eye after a wait and plays its clip; eyes_completedAnim() hides it again. The eye is
// captured by reference, so it must still exist when the wait is over.
void mainMenu::blinkRoutine(movie& blink, float waitTime) {
    scene().routines().after(*this, waitTime, [this, &blink] {
        showRenderer(blink.gameObject().renderer(), true);
        blink.Play();
    });
}

void mainMenu::click(const char* name) { traceClick("main", name); }

void mainMenu::update() {
    using platform::Input;
    globalController* flow = globalController::getInstance();
    bool left = false;
    // Checked before the touches and returns at once, so a key press and a tap in the same frame
    // cannot both change the screen.
    if (confirmKeyPressed()) {
        click("play");
        if (flow) flow->toGame();
        setMenuState(false);
        return;
    }
    for (int i = 0; i < Input::touchCount() && !left; ++i) {
        const platform::Touch& t = Input::getTouch(i);
        // The first button that answers ends the chain, and left ends the loop, so two fingers
        // cannot open two screens in one frame.
        if (play_button.update(t)) {
            click("play");
            if (flow) flow->toGame();
            setMenuState(false);
            left = true;
        } else if (store_button.update(t)) {
            click("store");
            if (flow) flow->toStoreMenu();
            setMenuState(false);
            left = true;
        } else if (score_button.update(t)) {
            click("scores");
            if (flow) flow->toScoreMenu();
            setMenuState(false);
            left = true;
        } else if (credits_button.update(t)) {
            click("credits");
            // Stops only this screen's frame step, so its buttons stay drawn but no longer react
            // while the credits are up.
            setEnabled(false);
            if (creditsMenu* credits = creditsMenu::getInstance()) credits->appear();
            left = true;
        }
    }
    // No blink is started for a screen that has just been left.
    if (left) return;
    // Counts a fixed 0.016 per frame, so the values are seconds only at about 60 frames a second:
    // the first wait of 5 lasts about 313 frames.
    nextBlinkTime -= 0.016f;
    if (nextBlinkTime < 0) {
        // Each eye draws its own delay of up to 0.1, so the two lids do not move in perfect step.
        if (blink_l) blinkRoutine(*blink_l, platform::Random::range(0.0f, 0.1f));
        if (blink_r) blinkRoutine(*blink_r, platform::Random::range(0.0f, 0.1f));
        nextBlinkTime = platform::Random::range(5.0f, 10.0f);
    }
}

}  // namespace game
