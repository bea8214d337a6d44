#include "scene/BallSceneHud.hpp"

#include "course/sceneController.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "player/cameraFollow.hpp"
#include "player/player.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"

namespace scene {
namespace {

using namespace ballValues;

// Positions are camera-local and drawn for a 1.775 aspect; the displays and
// the hearts stretch their x to the real screen when they set up. The view's
// half-height at camera distance z is z * tan(30°).
//
// Top row: the pause picture in the top-left touch square (y at 7/8 of the
// half-height), the coin counter with its coin right of it and the distance with
// its unit at the right, a little lower so the digits sit clear of the leafy
// frame's dark edge. The hearts sit in a second row under the distance.
constexpr float kHalfHeightPerZ = 0.57735026f;
constexpr float kDisplayZ = 0.5f;
constexpr float kTopRow = 0.875f;
constexpr float kDigitRow = 0.78f;
constexpr platform::Vec3 kCoinsPos{-0.385f, kDigitRow* kHalfHeightPerZ* kDisplayZ, kDisplayZ};
constexpr platform::Vec3 kMetersPos{0.415f, kDigitRow* kHalfHeightPerZ* kDisplayZ, kDisplayZ};
/// The coin left of the counter's first digit, in the counter's own units (a digit is 0.2 tall).
constexpr platform::Vec3 kCoinIconOffset{-0.03f, 0, 0};
constexpr float kCoinIconScale = 1.15f;
/// Centre of the pause picture: an eighth of the screen height in from the
/// left and top edges, the middle of the pause touch square.
constexpr float kPauseZ = 1.0f;
constexpr platform::Vec3 kPausePos{-(1.775f - 0.125f) * kHalfHeightPerZ * kPauseZ, kTopRow* kHalfHeightPerZ* kPauseZ,
                                   kPauseZ};
/// Hearts far enough back that the fixed tablet places (x up to 2.1) are on screen.
constexpr float kHeartZ = 2.9f;
constexpr platform::Vec3 kFirstHeartPos{2.41f, 0.62f * kHalfHeightPerZ* kHeartZ, kHeartZ};
constexpr float kHeartSpacing = 0.17f;
/// The unit label right of the ones digit: half a digit, a small gap, half the label (320 px per unit).
constexpr platform::Vec3 kUnitOffset{(22.0f + 6.0f + 38.0f) / 320.0f, 0, 0};

/// The HUD draws over the course and over the foreground frame (100), whatever
/// its depth; screens that cover the game view draw above this.
constexpr int kHudDrawOrder = 200;
/// The best-distance marker stands in the course, in front of blocks and items.
constexpr int kMarkerDrawOrder = 60;
/// The marker's line starts behind the banner (which hangs 100 of its 480 px per
/// unit below the marker's pivot) and, stretched, reaches past the
/// bottom of the view (4 marker units below its top).
constexpr float kLineTop = -0.45f;
constexpr float kLineStretch = 8.0f;

/// Development displays (bucket number, speed, target speed) in a row along the
/// bottom-left; the course removes them in release builds.
constexpr platform::Vec3 kDevSignPos{-0.45f, -0.24f, kDisplayZ};
constexpr float kDevSignSpacing = 0.12f;

constexpr const char* kHudLibrary = "hud";

platform::GameObject& child(platform::Scene& scene, platform::GameObject& parent, const char* name,
                            platform::Vec3 pos) {
    auto& obj = scene.createObject(name, &parent.transform());
    obj.setLayer(kGameLayer);
    obj.transform().setLocalPosition(pos);
    return obj;
}

game::movie& addPicture(platform::GameObject& obj, game::movieLibrary& lib, const char* clip, int drawOrder,
                        bool visible = true) {
    // The movie draws through this renderer when it is created with the scene.
    auto& renderer = obj.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(drawOrder);
    renderer.setVisible(visible);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.clipName = clip;
    m.currentPlayMode = game::playMode::still;
    return m;
}

game::points& addDisplay(platform::Scene& scene, platform::GameObject& parent, const char* name, platform::Vec3 pos) {
    auto& obj = child(scene, parent, name, pos);
    auto& renderer = obj.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(kHudDrawOrder);
    return obj.addComponent<game::points>();
}

void addDevSigns(platform::Scene& scene, platform::GameObject& cam) {
    auto sign = [&](const char* name, int k) -> game::points& {
        auto& p = addDisplay(scene, cam, name, kDevSignPos + platform::Vec3(kDevSignSpacing * float(k), 0, 0));
        p.leftBound = true;
        p.hideZeros = true;
        return p;
    };
    auto& level = sign("levelSign", 0);
    if (auto* course = scene.find<course::sceneController>()) course->levelSign = &level;
    auto& speed = sign("speedSign", 1);
    auto& target = sign("speedTargetSign", 2);
    if (auto* p = scene.find<game::player>()) {
        p->speedSign = &speed;
        p->speedTargetSign = &target;
    }
}

void addHighscoreMarker(platform::Scene& scene, game::movieLibrary& lib, game::cameraFollow& follow) {
    auto& marker = scene.createObject("highscore");
    marker.setLayer(kGameLayer);
    // Hidden until the camera brings the marker into view.
    auto& markerMovie = addPicture(marker, lib, "hud_highscore", kMarkerDrawOrder, false);
    auto& line = child(scene, marker, "highscoreLine", {0, kLineTop, 0});
    line.transform().setLocalScale({1, kLineStretch, 1});
    auto& lineMovie = addPicture(line, lib, "hud_highscore_line", kMarkerDrawOrder - 1, false);
    follow.highscore = &markerMovie;
    follow.highscoreLine = &lineMovie;
}

}  // namespace

void addHud(platform::Scene& scene) {
    auto* follow = scene.find<game::cameraFollow>();
    if (!follow) return;
    platform::GameObject& cam = follow->gameObject();

    auto& lib = addLibrary(scene, kHudLibrary);

    auto& coins = addDisplay(scene, cam, "points", kCoinsPos);
    coins.countingEffect = true;
    coins.doPopUp = true;
    coins.addDot = true;
    coins.leftBound = true;
    coins.hideZeros = true;
    auto& coinIcon = child(scene, coins.gameObject(), "coinIcon", kCoinIconOffset);
    coinIcon.transform().setLocalScale({kCoinIconScale, kCoinIconScale, kCoinIconScale});
    addPicture(coinIcon, lib, "hud_coin", kHudDrawOrder);

    auto& meters = addDisplay(scene, cam, "meters", kMetersPos);
    meters.addDot = true;
    meters.hideZeros = true;
    meters.measure = true;
    meters.measureSpriteName = "unit_cm";
    meters.measureOffset = kUnitOffset;

    auto& hud = child(scene, cam, "ui", {0, 0, 0}).addComponent<game::ui>();
    const char* heartClips[3] = {"heartA", "heartB", "heartC"};
    for (size_t i = 0; i < 3; ++i) {
        platform::Vec3 p = kFirstHeartPos + platform::Vec3(kHeartSpacing * float(i), 0, 0);
        auto& heart = child(scene, hud.gameObject(), heartClips[i], p);
        hud.hearts[i] = &addPicture(heart, lib, heartClips[i], kHudDrawOrder);
    }
    hud.pause = &addPicture(child(scene, hud.gameObject(), "pause", kPausePos), lib, "hud_pause", kHudDrawOrder);
    hud.coinPoints = &coins;
    hud.meters = &meters;

    addHighscoreMarker(scene, lib, *follow);
    addDevSigns(scene, cam);
}

}  // namespace scene
