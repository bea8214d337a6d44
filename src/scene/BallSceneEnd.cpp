#include "scene/BallSceneEnd.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "screens/end.hpp"
#include "sprites/atlasSprite.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"
#include "sprites/points.hpp"

namespace scene {
namespace {

using namespace ballValues;
using platform::Vec3;

constexpr const char* kAtlas = "end_json";
constexpr float kPpu = 300;
/// The panel hangs this far in front of the camera, the monster a little behind it.
constexpr float kPanelZ = 3.0f;
constexpr float kMonsterZ = 3.3f;
/// Hidden start of the panel, above the view.
constexpr float kPanelHiddenY = 3.2f;
// Places on the panel (its units: 300 px of the panel picture a unit).
constexpr Vec3 kPlayPos{0, -0.6f, -0.02f};
constexpr Vec3 kHomePos{-0.78f, -0.58f, -0.02f};
constexpr Vec3 kRevivePos{0.78f, -0.58f, -0.02f};
constexpr Vec3 kCoinsPos{-0.5f, 0.3f, -0.01f};
constexpr Vec3 kMetersPos{-0.5f, -0.02f, -0.01f};
constexpr float kDigitScale = 1.15f;
constexpr float kCountdownSize = 0.3f;
constexpr Vec3 kCountdownShadow{0.018f, -0.018f, -0.001f};
/// Where the new-best sign comes to rest (x is widened on wide screens).
constexpr Vec3 kSignPos{1.05f, 0.62f, -0.05f};
constexpr float kSignPpu = 450;
// Places on the monster (its units, 420 px of its pictures a unit, the pivot 655 px
// below the picture's top): the three painted eyes, the crown and the shoulders.
constexpr float kMonsterPpu = 420;
constexpr platform::Vec2 kMonsterEyes[3] = {{-130.0f / kMonsterPpu, 510.0f / kMonsterPpu},
                                            {130.0f / kMonsterPpu, 510.0f / kMonsterPpu},
                                            {0, 537.0f / kMonsterPpu}};
constexpr Vec3 kCrownPos{0, 615.0f / kMonsterPpu - 0.04f, 0.01f};
/// Shoulders of the left arms 0, 1, 2 (the right arms 5, 3, 4 mirror them) and their resting tilt.
constexpr platform::Vec2 kShoulders[3] = {{-0.62f, 0.96f}, {-0.66f, 0.59f}, {-0.62f, 0.21f}};
constexpr float kShoulderTilt[3] = {-25, 0, 25};
// The sign's painted eyes, from the picture's centre (420 x 270 px at 450 px a unit).
constexpr platform::Vec2 kSignEyes[2] = {{-70.0f / kSignPpu, (135.0f - 68) / kSignPpu},
                                         {70.0f / kSignPpu, (135.0f - 68) / kSignPpu}};

// Over the pause screen's dimming overlay (250), which dims the game behind this screen too.
constexpr int kArmOrder = 254, kMonsterOrder = 256, kPanelOrder = 262, kSignOrder = 275;

platform::GameObject& child(platform::Scene& scene, platform::Transform& parent, const char* name, Vec3 at) {
    auto& obj = scene.createObject(name, &parent);
    obj.setLayer(kGameLayer);
    obj.transform().setLocalPosition(at);
    return obj;
}

platform::SpriteRenderer& picture(platform::GameObject& obj, const char* image, int order, float ppu = kPpu) {
    auto& r = obj.addComponent<platform::SpriteRenderer>();
    r.setSprite(game::atlasSprite(kAtlas, image, ppu));
    r.setDrawOrder(order);
    r.setVisible(false);
    return r;
}

game::movie& button(platform::Scene& scene, platform::Transform& parent, game::movieLibrary& lib, const char* clip,
                    Vec3 at) {
    return addHiddenPicture(scene, parent.gameObject(), clip, at, lib, clip, kPanelOrder + 2);
}

game::points& display(platform::Scene& scene, platform::Transform& parent, const char* name, Vec3 at) {
    auto& obj = child(scene, parent, name, at);
    obj.transform().setLocalScale({kDigitScale, kDigitScale, kDigitScale});
    auto& renderer = obj.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(kPanelOrder + 1);
    auto& p = obj.addComponent<game::points>();
    p.scaleToCamera = false;
    p.leftBound = true;
    p.addDot = true;
    return p;
}

platform::TextLabel& countdown(platform::Scene& scene, platform::Transform& parent, const char* name, Vec3 at,
                               platform::Color color, int order) {
    auto& obj = child(scene, parent, name, at);
    auto& l = obj.addComponent<platform::TextLabel>();
    l.setAnchor(platform::TextAnchor::MiddleCenter);
    l.setAlignment(platform::TextAlignment::Center);
    l.setCharacterSize(kCountdownSize);
    l.color = color;
    l.setDrawOrder(order);
    l.setText("3");
    l.setVisible(false);
    return l;
}

/// Closing images of one eyelid set.
std::vector<platform::Sprite> lids(const char* prefix, float ppu) {
    std::vector<platform::Sprite> v;
    for (int i = 0; i < 3; ++i) v.push_back(game::atlasSprite(kAtlas, std::string(prefix) + std::to_string(i), ppu));
    return v;
}

platform::SpriteRenderer& eyeRenderer(platform::Scene& scene, platform::Transform& parent, const char* name,
                                      platform::Vec2 at, int order) {
    auto& obj = child(scene, parent, name, {at.x, at.y, -0.001f});
    auto& r = obj.addComponent<platform::SpriteRenderer>();
    r.setDrawOrder(order);
    r.setVisible(false);
    return r;
}

}  // namespace

void addEndScreen(platform::Scene& scene, platform::Camera& gameCamera) {
    platform::Transform& cam = gameCamera.gameObject().transform();
    auto& lib = addLibrary(scene, "end");

    // The monster is a sibling of the panel (its own depth), created first so
    // the panel's set-up finds it placed.
    auto& monsterObj = child(scene, cam, "end_monster", {0, -2.86f, kMonsterZ});
    auto& panelObj = child(scene, cam, "end", {0, kPanelHiddenY, kPanelZ});
    platform::Transform& panel = panelObj.transform();

    auto& end = panelObj.addComponent<game::end>();
    end.monster = &picture(monsterObj, "end_monster", kMonsterOrder, kMonsterPpu);
    end.monster_load = &picture(child(scene, monsterObj.transform(), "end_monster_load", kCrownPos), "end_monster_load",
                                kMonsterOrder - 1, kMonsterPpu);
    static const char* kArms[6] = {"end_arm0", "end_arm1", "end_arm2", "end_arm3", "end_arm4", "end_arm5"};
    // Arms 0, 1, 2 on the left; 5, 3, 4 mirror them on the right.
    static constexpr int kMirror[3] = {5, 3, 4};
    for (int i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            const int index = side == 0 ? i : kMirror[i];
            const float sx = side == 0 ? 1.0f : -1.0f;
            auto& shoulder =
                child(scene, monsterObj.transform(), "end_shoulder", {kShoulders[i].x * sx, kShoulders[i].y, 0.01f});
            shoulder.transform().setLocalRotationZ(kShoulderTilt[i] * sx);
            auto& arm = child(scene, shoulder.transform(), kArms[index], {0, 0, 0});
            // The picture reaches right; left arms are mirrored.
            arm.transform().setLocalScale({-sx, 1, 1});
            end.monster_arms[size_t(index)] = &picture(arm, "end_arm", kArmOrder, kMonsterPpu);
        }
    }
    end.eyes.l_sprites = lids("end_lid", kMonsterPpu);
    end.eyes.r_sprites = end.eyes.l_sprites;
    end.eyes.m_sprites = end.eyes.l_sprites;
    end.eyes.doRight = end.eyes.doMiddle = true;
    static const char* kEyeNames[3] = {"end_eye_l", "end_eye_r", "end_eye_m"};
    platform::SpriteRenderer* monsterEyes[3];
    for (int i = 0; i < 3; ++i)
        monsterEyes[i] = &eyeRenderer(scene, monsterObj.transform(), kEyeNames[i], kMonsterEyes[i], kMonsterOrder + 1);
    end.eyes.l_render = monsterEyes[0];
    end.eyes.r_render = monsterEyes[1];
    end.eyes.m_render = monsterEyes[2];

    end.panel = &picture(panelObj, "end_bg", kPanelOrder);
    end.play_sprite = &button(scene, panel, lib, "end_play", kPlayPos);
    end.home_sprite = &button(scene, panel, lib, "end_home", kHomePos);
    end.revive_sprite = &button(scene, panel, lib, "end_revive", kRevivePos);
    platform::Transform& revive = end.revive_sprite->transform();
    end.revive_countdown_shadow = &countdown(scene, revive, "end_countdown_shadow", kCountdownShadow,
                                             {0.16f, 0.12f, 0.24f, 0.8f}, kPanelOrder + 3);
    end.revive_countdown =
        &countdown(scene, revive, "end_countdown", {0, 0, -0.002f}, platform::Color::white(), kPanelOrder + 4);
    end.coins = &display(scene, panel, "end_coins", kCoinsPos);
    end.meters = &display(scene, panel, "end_meters", kMetersPos);

    auto& sign = child(scene, panel, "end_highscore", kSignPos);
    end.highscoreMonster = &picture(sign, "end_highscore", kSignOrder, kSignPpu);
    end.highscoreEyes.l_sprites = lids("end_hs_lid", kSignPpu);
    end.highscoreEyes.r_sprites = end.highscoreEyes.l_sprites;
    end.highscoreEyes.doRight = true;
    end.highscoreEyes.l_render = &eyeRenderer(scene, sign.transform(), "end_hs_eye_l", kSignEyes[0], kSignOrder + 1);
    end.highscoreEyes.r_render = &eyeRenderer(scene, sign.transform(), "end_hs_eye_r", kSignEyes[1], kSignOrder + 1);
}

}  // namespace scene
