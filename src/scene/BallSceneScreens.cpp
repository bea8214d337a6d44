#include "scene/BallSceneScreens.hpp"

#include <cmath>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "player/cameraFollow.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneScore.hpp"
#include "scene/BallSceneStore.hpp"
#include "scene/BallSceneValues.hpp"
#include "screens/creditsMenu.hpp"
#include "screens/globalController.hpp"
#include "screens/instructions.hpp"
#include "screens/mainMenu.hpp"
#include "screens/platformController.hpp"
#include "sprites/atlasSprite.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

using namespace ballValues;
using platform::Vec3;

// ---- title screen (flat camera: x from -W/H to W/H, y from -1 to 1)

/// The three stacked buttons: their centre x (times the widening factor on
/// phones) and heights; the drawn plaques are 0.3625 high, so a 0.355 step
/// lays them edge to edge and the button rectangles meet at the seams. Lower
/// on tablets, where the title runs above them.
constexpr float kStackXTablet = 0.70f;
constexpr float kStackXPhone = 0.98f;
constexpr float kStackTopY = 0.30f;
constexpr float kStackStep = 0.355f;
/// The credits button on phones, under the stack at the right (tablets place
/// it themselves).
constexpr Vec3 kCreditsButtonPhone{1.45f, -0.74f, 0};
/// The mascot's eyes, from where the backgrounds paint them: pixels from the
/// picture's centre at 320 px a unit, times the background's scale.
constexpr platform::Vec2 kEyesPhone[2] = {{-298.0f / 320, -38.0f / 320}, {-218.0f / 320, -38.0f / 320}};
constexpr platform::Vec2 kEyesTablet[2] = {{-288.0f / 320, -36.0f / 320}, {-208.0f / 320, -36.0f / 320}};
/// The credits panel waits above the view and drops to the middle.
constexpr float kCreditsHiddenY = 2.2f;
constexpr Vec3 kCreditsNames{0, 0.12f, -0.01f};
constexpr Vec3 kCreditsBack{0.86f, -0.56f, -0.02f};
/// On tablets the panel is narrowed by the widening factor; its pictures keep
/// their shape and shrink to fit inside it.
constexpr float kCreditsTabletFit = 0.8f;

constexpr int kBgOrder = 0, kEyeOrder = 5, kButtonOrder = 10, kPanelOrder = 50;

// ---- help screen (in front of the game camera)

/// At this distance the panel's scale (z × tan 30° × 0.88) is 1 / 0.88, which
/// makes the buttons' perspective rectangles land exactly on their pictures.
constexpr float kHelpZ = 1.0f / (0.88f * 0.88f * 0.57735026f);
/// Hidden start above the view.
constexpr float kHelpHiddenY = 2.6f;
/// Phone places of the signs and the play button (panel units, stretched by
/// the widening factor); tablets use their own fixed places.
constexpr Vec3 kHelpSignsPhone[4] = {
    {-0.95f, 0.6f, -0.01f}, {-0.95f, 0, -0.01f}, {-0.95f, -0.6f, -0.01f}, {0.95f, 0.3f, -0.01f}};
/// The play button lies in the panel's plane (z 0), where its rectangle is measured.
constexpr Vec3 kHelpPlayPhone{0.95f, -0.58f, 0};
/// The help screen draws over the course, the frame (100) and the HUD (200).
/// Its shadow (a dimming quad, or the frame's inner shadow once the foreground
/// has handed it over) lies over the frame and under the HUD, which stays readable.
constexpr int kHelpShadowOrder = 150, kHelpOrder = 300;
constexpr platform::Color kHelpShadowColor{0.08f, 0.05f, 0.16f, 0.45f};

platform::Camera& addFlatCamera(platform::Scene& scene, const char* name, int layer, platform::Color clear) {
    auto& obj = scene.createObject(name);
    obj.transform().setLocalPosition({0, 0, -10});
    auto& cam = obj.addComponent<platform::Camera>();
    cam.orthographic = true;
    cam.orthoHalfHeight = 1;
    cam.clearColor = true;
    cam.background = clear;
    cam.layerMask = 1u << layer;
    cam.setEnabled(false);
    return cam;
}

platform::GameObject& child(platform::Scene& scene, platform::Transform& parent, const char* name, int layer, Vec3 at) {
    auto& obj = scene.createObject(name, &parent);
    obj.setLayer(layer);
    obj.transform().setLocalPosition(at);
    return obj;
}

game::movie& addClip(platform::GameObject& obj, game::movieLibrary& lib, const char* clip, int order,
                     game::playMode mode = game::playMode::still) {
    auto& renderer = obj.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(order);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.clipName = clip;
    m.currentPlayMode = mode;
    return m;
}

platform::SpriteRenderer& addPicture(platform::GameObject& obj, const char* atlas, const char* image, int order) {
    auto& r = obj.addComponent<platform::SpriteRenderer>();
    r.setSprite(game::atlasSprite(atlas, image, 320));
    r.setDrawOrder(order);
    return r;
}

float screenAspect() { return float(platform::Screen::width()) / float(platform::Screen::height()); }

void addCredits(platform::Scene& scene, platform::Transform& root, float f, bool tablet) {
    auto& panel = child(scene, root, "credits", kMainMenuLayer, {0, kCreditsHiddenY, -1});
    addPicture(panel, "credits_json", "credits_panel", kPanelOrder);
    auto& names = child(scene, panel.transform(), "credits_names", kMainMenuLayer, kCreditsNames);
    auto& back = child(scene, panel.transform(), "credits_back", kMainMenuLayer, kCreditsBack);
    // The panel is stretched by f in x; its pictures undo that to keep their shape.
    const float fit = tablet ? kCreditsTabletFit : 1.0f;
    names.transform().setLocalScale({fit / f, fit, 1});
    back.transform().setLocalScale({1 / f, 1, 1});
    auto& credits = panel.addComponent<game::creditsMenu>();
    credits.names_sprite = &addPicture(names, "credits_json", "credits_names", kPanelOrder + 1);
    credits.back_sprite = &addPicture(back, "credits_json", "credits_back", kPanelOrder + 2);
}

platform::Camera& addMainMenu(platform::Scene& scene) {
    auto& cam = addFlatCamera(scene, "mainMenuCamera", kMainMenuLayer, {0.75f, 0.9f, 0.98f, 1});
    auto& lib = addLibrary(scene, "menus");
    const float a = screenAspect();
    const bool tablet = a < 1.4f;
    const float f = a / 1.775f;  // the game camera's widening factor

    auto& rootObj = scene.createObject("mainMenu");
    rootObj.setLayer(kMainMenuLayer);
    platform::Transform& root = rootObj.transform();
    auto& bgObj = child(scene, root, "main_bg", kMainMenuLayer, {0, 0, 1});
    auto& bg = bgObj.addComponent<platform::SpriteRenderer>();
    bg.setDrawOrder(kBgOrder);

    const float x = tablet ? kStackXTablet : kStackXPhone * f;
    game::movie* stack[3];
    const char* clips[3] = {"main_play", "main_store", "main_scores"};
    for (int i = 0; i < 3; ++i) {
        auto& obj = child(scene, root, clips[i], kMainMenuLayer, {x, kStackTopY - kStackStep * float(i), 0});
        stack[i] = &addClip(obj, lib, clips[i], kButtonOrder);
    }
    auto& creditsObj = child(scene, root, "main_credits", kMainMenuLayer, kCreditsButtonPhone);
    auto& creditsButton = addPicture(creditsObj, "credits_json", "main_credits", kButtonOrder);

    game::movie* eyes[2];
    for (int i = 0; i < 2; ++i) {
        const platform::Vec2 e = tablet ? kEyesTablet[i] * game::mainMenu::kTabletBgScale
                                        : platform::Vec2(kEyesPhone[i].x * f, kEyesPhone[i].y);
        auto& obj = child(scene, root, i == 0 ? "blink_l" : "blink_r", kMainMenuLayer, {e.x, e.y, 0.5f});
        const float s = tablet ? game::mainMenu::kTabletBgScale : 1;
        obj.transform().setLocalScale({tablet ? s : f, s, 1});
        eyes[i] = &addClip(obj, lib, "main_blink_r", kEyeOrder, game::playMode::once);
    }

    auto& menu = rootObj.addComponent<game::mainMenu>();
    menu.root = &root;
    menu.bg = &bg;
    menu.play_sprite = stack[0];
    menu.store_sprite = stack[1];
    menu.score_sprite = stack[2];
    menu.credits_sprite = &creditsButton;
    menu.blink_l = eyes[0];
    menu.blink_r = eyes[1];
    addCredits(scene, root, f, tablet);
    return cam;
}

void addHelpScreen(platform::Scene& scene, platform::Transform& gameCamera) {
    auto& lib = addLibrary(scene, "instructions");
    auto& panel = child(scene, gameCamera, "instructions", kGameLayer, {0, kHelpHiddenY, kHelpZ});
    auto& help = panel.addComponent<game::instructions>();
    help.bg =
        &addClip(child(scene, panel.transform(), "help_panel", kGameLayer, {0, 0, 0}), lib, "help_panel", kHelpOrder);
    for (int i = 0; i < 4; ++i) {
        static const char* kSigns[4] = {"help_sign0", "help_sign1", "help_sign2", "help_sign3"};
        auto& obj = child(scene, panel.transform(), kSigns[i], kGameLayer, kHelpSignsPhone[i]);
        help.signs[size_t(i)] = &addClip(obj, lib, kSigns[i], kHelpOrder + 1);
    }
    help.play_sprite = &addClip(child(scene, panel.transform(), "help_play", kGameLayer, kHelpPlayPhone), lib,
                                "help_play", kHelpOrder + 1);
    // The dimming quad behind the panel, at the frame's depth.
    auto& shadow = child(scene, gameCamera, "instructions_shadow", kGameLayer, {0, 0, 1.2f});
    auto& mr = shadow.addComponent<platform::MeshRenderer>();
    mr.material = std::make_shared<platform::Material>();
    mr.material->color = kHelpShadowColor;
    mr.setDrawOrder(kHelpShadowOrder);
    help.shadow = &shadow;
}

}  // namespace

void addScreens(platform::Scene& scene, platform::Camera& gameCamera) {
    addHelpScreen(scene, gameCamera.gameObject().transform());
    auto& menuCam = addMainMenu(scene);
    // The store and the score menu, each on its own camera.
    auto& storeCam = addFlatCamera(scene, "storeMenuCamera", kStoreLayer, {0.99f, 0.86f, 0.55f, 1});
    addStore(scene);
    auto& scoreCam = addFlatCamera(scene, "scoreMenuCamera", kScoreLayer, {0.55f, 0.8f, 0.95f, 1});
    addScoreMenu(scene);

    scene.createObject("platformController").addComponent<game::platformController>();
    auto& flow = scene.createObject("globalController").addComponent<game::globalController>();
    flow.gameCamera = &gameCamera;
    flow.mainMenuCamera = &menuCam;
    flow.storeMenuCamera = &storeCam;
    flow.scoreMenuCamera = &scoreCam;
}

}  // namespace scene
