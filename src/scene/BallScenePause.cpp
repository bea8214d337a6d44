#include "scene/BallScenePause.hpp"

#include <memory>

#include "platform/GameObject.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "screens/pause.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

using namespace ballValues;

// The pause hangs 3 units in front of the game camera, where the appear curve's
// bounce of 0.12 is a small hop (7 % of the half-height). It waits above the
// view (the panel is 1.2 units tall there) until it drops in.
constexpr float kPauseZ = 3.0f;
constexpr float kPauseHiddenY = 3.2f;
// The overlay just in front of the camera's near picture: it dims the course
// and the heads-up display alike, everything the pause is drawn over.
constexpr float kDarkZ = 0.9f;
// Draw orders: over the heads-up display (200), under the help screen that the
// pause opens on top of itself (290 up) and under the dialog box (400 up).
constexpr int kDarkDrawOrder = 250;
constexpr int kPanelDrawOrder = 260;
constexpr int kButtonDrawOrder = 270;
// Button places on the panel, in its own units (300 px a unit): resume large in
// the middle, home, help and sound in a row under it.
constexpr platform::Vec3 kResumePos{0, 0.08f, 0};
constexpr float kRowY = -0.47f;
constexpr float kRowSpacing = 0.62f;

constexpr const char* kPauseLibrary = "pause";
constexpr const char* kDarkAtlas = "pause_dark";

}  // namespace

void addPauseScreen(platform::Scene& scene) {
    auto* follow = scene.find<game::cameraFollow>();
    if (!follow) return;
    platform::GameObject& cam = follow->gameObject();
    auto& lib = addLibrary(scene, kPauseLibrary);

    // The overlay multiplies the picture behind it by its vertex colour.
    auto& dark = scene.createObject("pause_dark", &cam.transform());
    dark.setLayer(kGameLayer);
    dark.transform().setLocalPosition({0, 0, kDarkZ});
    auto& darkRenderer = dark.addComponent<platform::MeshRenderer>();
    darkRenderer.material =
        std::make_shared<platform::Material>(platform::Resources::texture(kDarkAtlas), platform::BlendMode::Multiply);
    darkRenderer.setDrawOrder(kDarkDrawOrder);
    darkRenderer.setVisible(false);

    auto& panelMovie =
        addHiddenPicture(scene, cam, "pause", {0, kPauseHiddenY, kPauseZ}, lib, "pause_bg", kPanelDrawOrder);
    platform::GameObject& panel = panelMovie.gameObject();
    auto& p = panel.addComponent<game::pause>();
    p.dark = &dark;
    p.play_sprite = &addHiddenPicture(scene, panel, "pause_play", kResumePos, lib, "pause_play", kButtonDrawOrder);
    p.home_sprite =
        &addHiddenPicture(scene, panel, "pause_home", {-kRowSpacing, kRowY, 0}, lib, "pause_home", kButtonDrawOrder);
    p.question_sprite =
        &addHiddenPicture(scene, panel, "pause_question", {0, kRowY, 0}, lib, "pause_question", kButtonDrawOrder);
    p.music_sprite =
        &addHiddenPicture(scene, panel, "pause_music", {kRowSpacing, kRowY, 0}, lib, "pause_music", kButtonDrawOrder);
}

}  // namespace scene
