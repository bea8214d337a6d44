#include "screens/dialog.hpp"

#include <algorithm>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/LiveInstance.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/TextLabel.hpp"
#include "platform/Trace.hpp"
#include "platform/Transform.hpp"
#include "player/cameraFollow.hpp"
#include "screens/buttonTrace.hpp"
#include "screens/droppingPanel.hpp"
#include "screens/globalController.hpp"
#include "screens/menuKeys.hpp"
#include "screens/showMovie.hpp"
#include "sound/soundController.hpp"
#include "sprites/movie.hpp"

namespace game {
namespace {

void playDialogSound(int clip) {
    if (auto* s = soundController::getInstance()) s->dialog.play(clip);
}

const char* ratioName(ratioTypes t) {
    switch (t) {
        case ratioTypes::iPhone4:
            return "iPhone4";
        case ratioTypes::iPhone5:
            return "iPhone5";
        case ratioTypes::iPad:
            return "iPad";
    }
    return "?";
}

// The box and everything on it are seen by the camera of the set-up it joins.
void setLayerDeep(platform::Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (size_t i = 0; i < t.childCount(); ++i) setLayerDeep(*t.child(i), layer);
}

/// The menu camera that is on, or null while the game (or nothing) is shown.
const platform::Camera* enabledMenuCamera() {
    const globalController* flow = globalController::getInstance();
    if (!flow) return nullptr;
    for (const platform::Camera* c : {flow->mainMenuCamera, flow->storeMenuCamera, flow->scoreMenuCamera})
        if (c && c->enabled()) return c;
    return nullptr;
}

int lowestLayer(uint32_t mask) {
    for (int l = 0; l < 32; ++l)
        if (mask & (1u << l)) return l;
    return 0;
}

/// Half the game camera's visible height is one unit at this distance in front
/// of it, as on the flat menu cameras, whatever the screen's shape.
constexpr float kFlatDepthFactor = 1.0f;

}  // namespace

dialog::~dialog() { platform::forgetLiveInstance(_instance, this); }

dialog* dialog::getInstance() { return platform::findLiveInstance(_instance, "dialog"); }
dialog* dialog::findInstance() { return platform::findLiveInstance(_instance, ""); }

void dialog::awake() {
    _instance = this;
    defaultLocalPosition = transform().localPosition();
    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    const ratioTypes shape = ratioTypeOf(h > 0 ? w / h : 16.0f / 9.0f);
    platform::Log::debug(std::string("awaken dialog: ") + ratioName(shape));
    const float y0 = defaultLocalPosition.y;
    // A drop with a small wobble that settles at 0; half as strong on tablets.
    const float k = shape == ratioTypes::iPad ? 0.5f : 1.0f;
    appearAnim_y = platform::AnimationCurve{
        {0, y0}, {0.08f, -0.08f * k}, {0.15f, 0.06f * k}, {0.21f, -0.03f * k}, {0.26f, 0.01f * k}, {0.3f, 0}};
    appearAnim_y.smoothTangents(0, 0);
    disappearAnim_y = platform::AnimationCurve{{0, 0}, {0.1f, y0}};
    status = dialogStatus::gone;
    setMenuState(false);
}

void dialog::setMenuState(bool offOn) {
    setEnabled(offOn);
    if (platform::Renderer* r = gameObject().renderer()) r->setVisible(offOn);
    for (movie* m : {yes_sprite, no_sprite, ok_sprite}) showMovie(m, offOn);
    showRenderer(text, offOn);
    showRenderer(text_shadow, offOn);
}

void dialog::traceShown() const {
    // While the box is up the trace says what it asks.
    if (!platform::Trace::enabled() || status == dialogStatus::gone) return;
    platform::Trace::setField("dialog", {{"text", text ? text->text() : std::string()},
                                         {"type", type == dialogType::yesNo ? "yesNo" : "ok"},
                                         {"param", eventParam0}});
}

void dialog::placeBox(float y) {
    localPositionNow_ = {0, y, localPositionNow_.z};
    transform().setLocalPosition(localPositionNow_);
}

void dialog::setupAndShow(platform::Component* inParentMenu, std::string_view inText, Del inOnYesEvent, Del inOnNoEvent,
                          int inEventParam0, dialogType inType, bool inDisableSoundOnYes, bool inDisableSoundOnNo,
                          bool attachToGameCamera) {
    // A box opened again over another screen's box gives that screen its frame step back.
    if (status != dialogStatus::gone && parentMenu && parentMenu != inParentMenu) parentMenu->setEnabled(true);
    type = inType;
    parentMenu = inParentMenu;
    onYesEvent = inOnYesEvent;
    onNoEvent = inOnNoEvent;
    eventParam0 = inEventParam0;

    platform::Transform& t = transform();
    platform::Transform* newParent = nullptr;
    float z = defaultLocalPosition.z;
    if (attachToGameCamera && gameCamera) {
        newParent = &gameCamera->transform();
        const cameraFollow* cam = cameraFollow::getInstance();
        z = kFlatDepthFactor / (cam ? cam->heightFactor : 0.57735026f);
    } else if (parentMenu && parentMenu->transform().parent()) {
        newParent = parentMenu->transform().parent();
    }
    if (t.parent() != newParent) t.setParent(newParent, true);
    if (t.parent())
        setLayerDeep(t, t.parent()->gameObject().layer());
    else if (parentMenu)
        setLayerDeep(t, parentMenu->gameObject().layer());
    else if (const platform::Camera* menuCam = enabledMenuCamera())
        setLayerDeep(t, lowestLayer(menuCam->layerMask));  // no parent screen: shown on the menu in view
    localPositionNow_ = {0, appearAnim_y.evaluate(0), z};
    t.setLocalPosition(localPositionNow_);

    // The message at full size unless wider than the box allows; its shadow with it.
    for (platform::TextLabel* l : {text, text_shadow}) {
        if (!l) continue;
        l->setText(inText);
        l->transform().setLocalScale({1, 1, 1});
    }
    if (text) {
        const float width = text->worldWidth() / std::max(1e-6f, t.lossyScale().x);
        const float s = width > kMaxTextWidth ? kMaxTextWidth / width : 1.0f;
        for (platform::TextLabel* l : {text, text_shadow})
            if (l) l->transform().setLocalScale({s, s, 1});
    }

    disableSoundOnYes = inDisableSoundOnYes;
    disableSoundOnNo = inDisableSoundOnNo;
    if (parentMenu) parentMenu->setEnabled(false);
    animT = 0;
    status = dialogStatus::appearing;
    setMenuState(true);
    showMovie(ok_sprite, type == dialogType::ok);
    showMovie(yes_sprite, type == dialogType::yesNo);
    showMovie(no_sprite, type == dialogType::yesNo);
    playDialogSound(0);
    traceShown();
}

void dialog::buildButtons() {
    // The flat mapping measures from the world origin: the box's parent stands
    // there while the rectangles are taken.
    platform::Transform* parent = transform().parent();
    const platform::Vec3 saved = parent ? parent->localPosition() : platform::Vec3{};
    if (parent) parent->setLocalPosition({0, 0, 0});
    auto build = [](spriteButton& b, movie* m, const char* name) {
        if (!m) return;
        b = spriteButton(*m);
        b.popForwardOnPush = false;
        traceButton("dialog", name, b);
    };
    if (type == dialogType::yesNo) {
        build(yes_button, yes_sprite, "yes");
        build(no_button, no_sprite, "no");
    } else {
        build(ok_button, ok_sprite, "ok");
    }
    if (parent) parent->setLocalPosition(saved);
}

void dialog::exitDialog() {
    status = dialogStatus::disappearing;
    animT = 0;
    if (!(clickedYes ? disableSoundOnYes : disableSoundOnNo)) playDialogSound(1);
}

void dialog::update() {
    traceShown();
    switch (status) {
        case dialogStatus::appearing:
            if (slidePanel(animT, kStep, appearAnim_y, kAppearEnd, [this](float y) { placeBox(y); })) {
                status = dialogStatus::here;
                buildButtons();
            }
            break;
        case dialogStatus::here: {
            // Return answers yes (or ok), the back key no (or ok).
            const bool back = platform::Input::backKeyDown();
            if (confirmKeyPressed() || back) {
                clickedYes = type == dialogType::ok || !back;
                traceClick("dialog", type == dialogType::ok ? "ok" : (clickedYes ? "yes" : "no"));
                exitDialog();
                break;
            }
            // The first click closes the box; later touches of the frame go to nothing.
            for (int i = 0; i < platform::Input::touchCount(); ++i) {
                const platform::Touch& touch = platform::Input::getTouch(i);
                if (type == dialogType::yesNo) {
                    if (yes_button.update(touch)) {
                        clickedYes = true;
                        traceClick("dialog", "yes");
                        exitDialog();
                        break;
                    }
                    if (no_button.update(touch)) {
                        clickedYes = false;
                        traceClick("dialog", "no");
                        exitDialog();
                        break;
                    }
                } else if (ok_button.update(touch)) {
                    clickedYes = true;
                    traceClick("dialog", "ok");
                    exitDialog();
                    break;
                }
            }
            break;
        }
        case dialogStatus::disappearing:
            if (slidePanel(animT, kStep, disappearAnim_y, kDisappearEnd, [this](float y) { placeBox(y); })) {
                status = dialogStatus::gone;
                setMenuState(false);
                if (parentMenu) parentMenu->setEnabled(true);
                // The parent runs again before it hears the answer.
                const Del& answer = clickedYes ? onYesEvent : onNoEvent;
                if (answer) answer(eventParam0);
            }
            break;
        case dialogStatus::gone:
            break;
    }
}

}  // namespace game
