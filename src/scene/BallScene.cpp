#include "scene/BallScene.hpp"

#include "bot/autoPlayer.hpp"
#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "platform/TextLabel.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "scene/BallSceneDialog.hpp"
#include "scene/BallSceneEnd.hpp"
#include "scene/BallSceneHud.hpp"
#include "scene/BallScenePause.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallScenePools.hpp"
#include "scene/BallSceneScenery.hpp"
#include "scene/BallSceneScreens.hpp"
#include "scene/BallSceneValues.hpp"
#include "scores/gameCenter.hpp"
#include "screens/errorScreen.hpp"
#include "screens/inputController.hpp"
#include "sound/soundController.hpp"
#include "sound/soundFiles.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {

namespace {

using namespace ballValues;

game::movie& addClipPlayer(platform::Scene& scene, platform::GameObject& parent, const char* name,
                           game::movieLibrary& lib, game::playMode mode) {
    auto& obj = scene.createObject(name, &parent.transform());
    obj.setLayer(kGameLayer);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.currentPlayMode = mode;
    return m;
}

void addPlayer(platform::Scene& scene) {
    auto& ballLib = addLibrary(scene, kBallLibrary);
    auto& riderLib = addLibrary(scene, kRiderLibrary);
    auto& effectsLib = addLibrary(scene, kEffectsLibrary);

    auto& obj = scene.createObject("player");
    obj.setLayer(kGameLayer);
    obj.transform().setLocalPosition({kPlayerStart.x, kPlayerStart.y, 0});
    obj.addComponent<game::player>();
    // Draw order within the player: the ball behind the rider, effects and the
    // item in front, the countdown in front of everything. The rider's clips
    // play once and hold their last frame: the roll clip is the hop onto the
    // ball ending in the riding pose, so looping it would throw the rider off
    // the ball every half second.
    addClipPlayer(scene, obj, "ball", ballLib, game::playMode::repeat);
    addClipPlayer(scene, obj, "character", riderLib, game::playMode::once);
    addClipPlayer(scene, obj, "effects", effectsLib, game::playMode::once);
    addClipPlayer(scene, obj, "item", effectsLib, game::playMode::repeat);
    addClipPlayer(scene, obj, "countdown", effectsLib, game::playMode::still);
}

/// A flat overlay that shows an error stopping the game; off until needed. The
/// course reports its errors there.
void addErrorScreen(platform::Scene& scene, course::sceneController& course) {
    auto& camObj = scene.createObject("errorCamera");
    camObj.transform().setLocalPosition({0, 0, -10});
    auto& cam = camObj.addComponent<platform::Camera>();
    cam.orthographic = true;
    cam.orthoHalfHeight = 1;
    cam.depth = 100;
    cam.clearColor = true;
    cam.background = {0.16f, 0.12f, 0.24f, 1};
    cam.layerMask = 1u << kErrorLayer;
    cam.setEnabled(false);
    auto& textObj = scene.createObject("errorText");
    textObj.setLayer(kErrorLayer);
    auto& label = textObj.addComponent<platform::TextLabel>();
    label.setAnchor(platform::TextAnchor::MiddleCenter);
    label.setAlignment(platform::TextAlignment::Center);
    label.setCharacterSize(0.09f);
    label.setVisible(false);
    auto& screen = scene.createObject("errorScreen").addComponent<game::errorScreen>();
    screen.camera = &cam;
    screen.label = &label;
    course.errors = &screen;
}

}  // namespace

// The main scene. Components step in the order they are created here (every
// update, then every lateUpdate), so the order below is the frame order:
//   1. sound controller: fades towards the volumes and pitch the components
//      set last frame;
//   2. course (sceneController): lays parts up to the camera's right edge and
//      retires objects left of it, reading the camera and the player as they
//      were at the end of last frame;
//   3. the pooled course objects (blocks, coins, spikes, items, monsters,
//      cannons, awards): animate and move, against last frame's player;
//   4. input: this step's touches become the jump signal;
//   5. player: reads this step's jump signal and the objects as moved in 3,
//      moves, resolves contacts and encounters, writes its record (position,
//      status, run.gameOverUp) and the HUD's counters;
//   6. game camera follow: follows the position the player wrote in 5 and
//      publishes the view (course::courseCamera) for everything after it;
//   7. scenery, HUD, pause and dialog screens, menus, game-over screen: read
//      this frame's player and camera (the game-over screen comes up in the
//      frame the player ended the run); scenery layers place themselves in
//      lateUpdate, after every update;
//   8. the error overlay; then, under --autoplay, the bot, whose touches are
//      the next step's input (it acts as the app's input hook).
void buildBallScene(platform::Scene& scene) {
    auto& sound = soundFiles::addGameSoundController(scene);

    auto& courseCtrl = scene.createObject("course").addComponent<course::sceneController>();
    addCoursePools(scene);

    scene.createObject("input").addComponent<game::inputController>();
    scene.createObject("highscores").addComponent<game::gameCenter>();

    addPlayer(scene);

    auto& camObj = scene.createObject("gameCamera");
    camObj.transform().setLocalPosition({0, 1, -1.7320508f});
    auto& cam = camObj.addComponent<platform::Camera>();
    cam.layerMask = 1u << kGameLayer;
    cam.clearColor = true;
    cam.background = kSky;
    auto& follow = camObj.addComponent<game::cameraFollow>();
    follow.boundBorderWidth = kBoundBorderWidth;
    follow.boundBorderHeight = kBoundBorderHeight;
    follow.player = scene.find<game::player>();
    sound.gameCamera = &cam;
    addScenery(scene, cam);
    addHud(scene);
    addPauseScreen(scene);
    addDialogBox(scene);

    addScreens(scene, cam);
    addEndScreen(scene, cam);
    addErrorScreen(scene, courseCtrl);
    if (platform::App::instance().options().autoplay) scene.createObject("bot").addComponent<game::autoPlayer>();
}

}  // namespace scene
