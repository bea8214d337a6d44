#include "scene/BallSceneScore.hpp"

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "screens/scoreMenu.hpp"
#include "sprites/atlasSprite.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

using ballValues::kScoreLayer;
using platform::Vec3;

// Places for the wide (phone) layout, in view units before the widening factor;
// the tablet layout has its own fixed places in the screen itself. They match
// the headings and the board painted on the backgrounds.
constexpr Vec3 kRankPhone{-0.45f, 0.62f, 0};
constexpr Vec3 kNamePhone{-0.42f, 0.62f, 0};
constexpr Vec3 kScorePhone{0.62f, 0.62f, 0};
constexpr Vec3 kDatePhone{1.18f, 0.62f, 0};
constexpr Vec3 kSignPhone{0.46f, 0.12f, -0.3f};
constexpr Vec3 kBackPhone{0.46f, -0.74f, 0};
/// The eyes stand in the sockets painted on the scorekeeper (picture units).
constexpr platform::Vec2 kEyes{-1.36f, 0.32f};
/// The three background bands: centres from the top; phone pieces are drawn
/// at scale 2 from pictures of 640 px a unit, tablet pieces at 0.8382186 from
/// 320 px a unit, so both show 320 picture pixels a view unit.
constexpr float kBandYPhone[3] = {213.5f / 320, 0, -213.5f / 320};
constexpr float kBandYTablet[3] = {254.5f / 320 * 0.8382186f, 0, -254.5f / 320 * 0.8382186f};
constexpr float kPhonePixelsPerUnit = 640, kTabletPixelsPerUnit = 320;

/// The columns' letters: 0.18 units an em before the screen's scale (0.5 on
/// phones, kTabletTextScale on tablets), ten rows fit the board.
constexpr float kColumnTextSize = 0.18f;
constexpr float kTabletTextScale = 0.48f;
constexpr float kLineSpacing = 0.95f;
constexpr float kSignTextSize = 0.1f;
constexpr platform::Color kRankColor{1.0f, 0.945f, 0.66f, 1};

constexpr int kBgOrder = -30, kEyeOrder = -10, kSignOrder = 5, kButtonOrder = 10;

platform::GameObject& child(platform::Scene& scene, platform::Transform& parent, const char* name, Vec3 at) {
    auto& obj = scene.createObject(name, &parent);
    obj.setLayer(kScoreLayer);
    obj.transform().setLocalPosition(at);
    return obj;
}

game::movie& clip(platform::GameObject& obj, game::movieLibrary& lib, const char* name, int order,
                  game::playMode mode) {
    auto& renderer = obj.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(order);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.clipName = name;
    m.currentPlayMode = mode;
    return m;
}

platform::TextLabel& label(platform::GameObject& obj, float size, platform::TextAnchor anchor,
                           platform::TextAlignment align, platform::Color color, int order) {
    auto& l = obj.addComponent<platform::TextLabel>();
    l.setCharacterSize(size);
    l.setLineSpacing(kLineSpacing);
    l.setAnchor(anchor);
    l.setAlignment(align);
    l.color = color;
    l.setDrawOrder(order);
    return l;
}

}  // namespace

void addScoreMenu(platform::Scene& scene) {
    auto& lib = addLibrary(scene, "scores");
    const float a = float(platform::Screen::width()) / float(platform::Screen::height());
    const bool tablet = a < 1.4f;
    const float f = a / 1.775f;  // the game camera's widening factor (it computes its own only at creation)

    auto& rootObj = scene.createObject("scoreMenu");
    rootObj.setLayer(kScoreLayer);
    platform::Transform& root = rootObj.transform();

    // The backgrounds of the shape in use; the other shape's pictures are not loaded.
    std::array<platform::SpriteRenderer*, 3> bgs{};
    std::array<platform::Sprite, 3> pieces{};
    for (int i = 0; i < 3; ++i) {
        static const char* kNames[2][3] = {{"scores_bg_iphone0", "scores_bg_iphone1", "scores_bg_iphone2"},
                                           {"scores_bg_ipad0", "scores_bg_ipad1", "scores_bg_ipad2"}};
        const float y = tablet ? kBandYTablet[i] : kBandYPhone[i];
        auto& obj = child(scene, root, kNames[tablet][i], {0, y, 1});
        auto& r = obj.addComponent<platform::SpriteRenderer>();
        // The stretched middle band lies under the others: their edges blend over its
        // overlap, so no seam shows.
        r.setDrawOrder(kBgOrder + (i == 1 ? 0 : 1));
        bgs[size_t(i)] = &r;
        pieces[size_t(i)] = game::atlasSprite(tablet ? "scores_bg_ipad" : "scores_bg_iphone", kNames[tablet][i],
                                              tablet ? kTabletPixelsPerUnit : kPhonePixelsPerUnit);
    }

    auto& eyesObj = child(scene, root, "scores_blink", {kEyes.x * f, kEyes.y, 0.5f});
    eyesObj.transform().setLocalScale({f, 1, 1});
    auto& eyes = clip(eyesObj, lib, "scores_blink", kEyeOrder, game::playMode::once);

    using platform::TextAlignment;
    using platform::TextAnchor;
    const float s = tablet ? kTabletTextScale : 0.5f;
    struct Column {
        const char* name;
        Vec3 at;
        TextAnchor anchor;
        TextAlignment align;
        platform::Color color;
    };
    const Column columns[4] = {
        {"scores_rank", kRankPhone, TextAnchor::UpperRight, TextAlignment::Right, kRankColor},
        {"scores_name", kNamePhone, TextAnchor::UpperLeft, TextAlignment::Left, platform::Color::white()},
        {"scores_distance", kScorePhone, TextAnchor::UpperRight, TextAlignment::Right, platform::Color::white()},
        {"scores_date", kDatePhone, TextAnchor::UpperCenter, TextAlignment::Center, platform::Color::white()},
    };
    platform::TextLabel* labels[4];
    for (int i = 0; i < 4; ++i) {
        auto& obj = child(scene, root, columns[i].name, columns[i].at);
        obj.transform().setLocalScale({s, s, s});
        labels[i] = &label(obj, kColumnTextSize, columns[i].anchor, columns[i].align, columns[i].color, -1);
    }
    auto& signObj = child(scene, root, "scores_sign", kSignPhone);
    auto& sign = label(signObj, kSignTextSize, TextAnchor::MiddleCenter, TextAlignment::Center,
                       platform::Color::white(), kSignOrder);

    auto& backObj = child(scene, root, "scores_back", kBackPhone);
    auto& back = clip(backObj, lib, "scores_back", kButtonOrder, game::playMode::still);

    auto& menu = rootObj.addComponent<game::scoreMenu>();
    menu.root = &root;
    menu.bgs = bgs;
    (tablet ? menu.iPadSprites : menu.iPhoneSprites) = pieces;
    menu.blink = &eyes;
    menu.textRank = labels[0];
    menu.textName = labels[1];
    menu.textScore = labels[2];
    menu.textDate = labels[3];
    menu.sign = &sign;
    menu.main_sprite = &back;
}

}  // namespace scene
