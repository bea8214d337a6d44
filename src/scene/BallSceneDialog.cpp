/*
 * Builds the dialog box as one parentless object that carries the panel picture and the dialog
 * component, with buttons and message labels as its children. The panel and buttons draw from one
 * shared clip library. Everything starts hidden, and the dialog component receives pointers to the
 * pieces, so they must exist as long as it uses them.
 */
#include "scene/BallSceneDialog.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/TextLabel.hpp"
#include "player/cameraFollow.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "screens/dialog.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

using namespace ballValues;

// The dialog box waits above the view (it is 1.43 units tall) and drops to 0.
constexpr platform::Vec3 kDialogHome{0, 2.2f, 0};
// Above the HUD (200) and the game-over screen's sign and eyelids (275 and 276), so an open dialog
// covers both.
constexpr int kDialogDrawOrder = 400;
constexpr float kButtonsY = -0.38f;
constexpr float kYesNoX = 0.42f;
// The message in the panel's plum field; 0.13 units a line fits three lines and
// 22 characters at full size, longer lines are shrunk to the field.
constexpr platform::Vec3 kTextPos{0, 0.24f, 0};
constexpr platform::Vec3 kShadowOffset{0.012f, -0.012f, 0};
constexpr float kTextSize = 0.13f;

constexpr const char* kDialogLibrary = "dialog";

// Takes its layer from the parent, so the parent's layer must be set before this call; the game
// camera draws only kGameLayer.
platform::TextLabel& label(platform::Scene& scene, platform::GameObject& parent, const char* name, platform::Vec3 pos,
                           platform::Color color, int drawOrder) {
    auto& obj = scene.createObject(name, &parent.transform());
    obj.setLayer(parent.layer());
    obj.transform().setLocalPosition(pos);
    auto& l = obj.addComponent<platform::TextLabel>();
    l.setAnchor(platform::TextAnchor::MiddleCenter);
    l.setAlignment(platform::TextAlignment::Center);
    l.setCharacterSize(kTextSize);
    l.color = color;
    l.setDrawOrder(drawOrder);
    l.setVisible(false);
    return l;
}

}  // namespace

void addDialogBox(platform::Scene& scene) {
    auto& lib = addLibrary(scene, kDialogLibrary);
    auto& box = scene.createObject("dialog");
    box.setLayer(kGameLayer);
    box.transform().setLocalPosition(kDialogHome);
    auto& renderer = box.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(kDialogDrawOrder);
    renderer.setVisible(false);
    auto& panel = box.addComponent<game::movie>();
    panel.library = &lib;
    panel.clipName = "dialog_bg";
    panel.currentPlayMode = game::playMode::still;

    auto& d = box.addComponent<game::dialog>();
    d.yes_sprite =
        &addHiddenPicture(scene, box, "dialog_yes", {-kYesNoX, kButtonsY, 0}, lib, "dialog_yes", kDialogDrawOrder + 1);
    d.no_sprite =
        &addHiddenPicture(scene, box, "dialog_no", {kYesNoX, kButtonsY, 0}, lib, "dialog_no", kDialogDrawOrder + 1);
    // Sits centred between yes and no, in the same row.
    d.ok_sprite = &addHiddenPicture(scene, box, "dialog_ok", {0, kButtonsY, 0}, lib, "dialog_ok", kDialogDrawOrder + 1);
    // The same place as the text, shifted right and down to (0.012, 0.228), and one draw order
    // lower (402 against 403) so the white text covers it.
    d.text_shadow = &label(scene, box, "dialog_text_shadow", kTextPos + kShadowOffset, {0.16f, 0.12f, 0.24f, 0.7f},
                           kDialogDrawOrder + 2);
    d.text = &label(scene, box, "dialog_text", kTextPos, platform::Color::white(), kDialogDrawOrder + 3);
    // Finds the camera through its follow component; if none has been created yet, gameCamera is
    // left unassigned here.
    if (auto* follow = scene.find<game::cameraFollow>())
        d.gameCamera = follow->gameObject().getComponent<platform::Camera>();
}

}  // namespace scene
