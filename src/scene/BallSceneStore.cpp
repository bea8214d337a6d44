#include "scene/BallSceneStore.hpp"

#include <array>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/TextLabel.hpp"
#include "player/playerTypes.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "screens/storeMenu.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"
#include "sprites/points.hpp"

namespace scene {
namespace {

using namespace ballValues;
using platform::Vec3;

// Places on the store camera (x from -W/H to W/H, y from -1 to 1), chosen for
// the backgrounds: the rider stands in the middle of the upper two thirds, the
// strip runs through the lower third, home at the top left, the wallet at the
// top right. x values of home and wallet are for a 16:9 screen; the store
// widens them with the screen.

/// Where the rider's ball stands; the rider sits on it, its eyes over it.
constexpr Vec3 kRiderSpot{0, 0.333f, 0};
/// Clip scale of the rider, its ball and its eyes: the 0.8-unit ball drawn
/// 0.42 across standing on the backgrounds' pedestal (its top at y 0.125),
/// the tallest rider clear of the top edge on both shapes.
constexpr float kHeroScale = 0.52f;
/// The rider's price tag on the pedestal's rim at the ball's foot, the slogan
/// on the pedestal's front under it.
constexpr Vec3 kRiderTag{0, 0.08f, -0.03f};
constexpr Vec3 kSlogan{0, -0.085f, 0};
constexpr Vec3 kSloganShadowOffset{0.01f, -0.01f, 0};
constexpr float kSloganSize = 0.085f;
constexpr float kArrowX = 0.8f;
constexpr float kArrowY = 0.4f;
constexpr Vec3 kHome{-1.56f, 0.8f, 0};
/// The wallet under the awning, its coin right of the ones digit (in the
/// display's own units, a digit 0.2 tall).
constexpr Vec3 kWallet{1.5f, 0.69f, 0};
constexpr Vec3 kWalletCoin{0.2f, 0, 0};
constexpr float kWalletCoinScale = 1.15f;
/// Size of the wallet on phones (tablets: 0.3).
constexpr float kWalletScalePhone = 0.42f;

/// The strip: pictures on one line, their tags under them.
constexpr float kStripY = -0.5f;
constexpr float kTagDrop = -0.26f;
/// Clip scales of the strip's pictures and tags on phones, and of the tags on
/// tablets (the store itself gives tablet pictures 0.384): tags a little
/// narrower than the spacing of the balls.
constexpr float kPhoneBallScale = 0.42f;
constexpr float kPhoneTagScale = 0.9f;
constexpr float kTabletTagScale = 0.72f;
/// The strip's touch area: the whole width, from under the slogan to the bottom.
constexpr float kSwipeTop = -0.15f;
constexpr float kSwipeBottom = -1.0f;
constexpr float kMaskY = -0.52f;

/// Prices of the balls, ballA .. ballX; each strip ball's tag shows "store_<price>C".
constexpr std::array<int, game::ballTypeCount> kBallPrices{500,  500,   500,  1000, 1000,  1500,  2000,  15000,
                                                           2500, 20000, 3000, 3000, 4000,  4000,  5000,  5000,
                                                           6000, 6000,  7500, 7500, 10000, 10000, 12500, 25000};

constexpr int kBgOrder = 0, kStripOrder = 10, kTagOrder = 11, kMaskOrder = 20, kNoticeOrder = 25, kHeroBallOrder = 30,
              kRiderOrder = 31, kEyesOrder = 32, kRiderTagOrder = 33, kButtonOrder = 35, kSloganOrder = 36,
              kWalletOrder = 38;

platform::GameObject& child(platform::Scene& scene, platform::Transform& parent, const std::string& name, Vec3 at) {
    auto& obj = scene.createObject(name, &parent);
    obj.setLayer(kStoreLayer);
    obj.transform().setLocalPosition(at);
    return obj;
}

game::movie& clip(platform::Scene& scene, platform::Transform& parent, const std::string& name, Vec3 at,
                  game::movieLibrary& lib, const std::string& clipName, int order,
                  game::playMode mode = game::playMode::still, float scale = 1) {
    game::movie& m = addHiddenPicture(scene, parent.gameObject(), name.c_str(), at, lib, clipName.c_str(), order);
    m.currentPlayMode = mode;
    m.scale = scale;
    return m;
}

platform::TextLabel& label(platform::Scene& scene, platform::Transform& parent, const char* name, Vec3 at,
                           platform::Color color, int order) {
    auto& obj = child(scene, parent, name, at);
    auto& l = obj.addComponent<platform::TextLabel>();
    l.setAnchor(platform::TextAnchor::MiddleCenter);
    l.setAlignment(platform::TextAlignment::Center);
    l.setCharacterSize(kSloganSize);
    l.color = color;
    l.setDrawOrder(order);
    l.setVisible(false);
    return l;
}

}  // namespace

void addStore(platform::Scene& scene) {
    auto& lib = addLibrary(scene, "store");
    const float aspect = float(platform::Screen::width()) / float(platform::Screen::height());
    const bool tablet = aspect < 1.4f;

    auto& rootObj = scene.createObject("store");
    rootObj.setLayer(kStoreLayer);
    platform::Transform& root = rootObj.transform();
    // The screen's component stands under the root, so the dialog box opened
    // from it joins the store's set-up.
    auto& menuObj = child(scene, root, "storeMenu", {0, 0, 0});

    auto& bgObj = child(scene, root, "store_bg", {0, 0, 1});
    auto& bg = bgObj.addComponent<platform::SpriteRenderer>();
    bg.setDrawOrder(kBgOrder);
    bg.setVisible(false);

    std::array<game::movie*, game::ballTypeCount> balls{};
    auto& strip = child(scene, root, "store_strip", {0, 0, 0});
    for (int i = 0; i < game::ballTypeCount; ++i) {
        const std::string name(game::nameOf(game::ballType(i)));
        // In ball order, left to right; the store spaces them for the screen.
        game::movie& ball = clip(scene, strip.transform(), "store_" + name, {float(i), kStripY, 0}, lib,
                                 "store_" + name, kStripOrder, game::playMode::still, tablet ? 1.0f : kPhoneBallScale);
        clip(scene, ball.transform(), "price", {0, kTagDrop, -0.01f}, lib,
             "store_" + std::to_string(kBallPrices[size_t(i)]) + "C", kTagOrder, game::playMode::still,
             tablet ? kTabletTagScale : kPhoneTagScale);
        balls[size_t(i)] = &ball;
    }
    auto& swipe = child(scene, root, "swipe_cube", {0, (kSwipeTop + kSwipeBottom) / 2, 0});
    swipe.transform().setLocalScale({2 * aspect, kSwipeTop - kSwipeBottom, 1});

    auto& menu = menuObj.addComponent<game::storeMenu>();
    menu.root = &root;
    menu.bg = &bg;
    menu.ballsParent = &strip.transform();
    menu.balls = balls;
    menu.ballsCount = game::ballTypeCount;
    menu.swipe_cube = &swipe.transform();
    menu.mask_left =
        &clip(scene, root, "mask_left", {-aspect, kMaskY, -0.02f}, lib, "store_edges_left_iphone", kMaskOrder);
    menu.mask_right =
        &clip(scene, root, "mask_right", {aspect, kMaskY, -0.02f}, lib, "store_edges_right_iphone", kMaskOrder);
    menu.no_wheels = &clip(scene, root, "no_wheels", {0, kStripY, -0.03f}, lib, "store_unlock", kNoticeOrder);

    menu.ball_sprite = &clip(scene, root, "ball_sprite", kRiderSpot, lib, "store_ballA", kHeroBallOrder,
                             game::playMode::still, kHeroScale);
    menu.player_sprite = &clip(scene, root, "player_sprite", {kRiderSpot.x, kRiderSpot.y, -0.01f}, lib, "store_playerA",
                               kRiderOrder, game::playMode::still, kHeroScale);
    menu.eyes = &clip(scene, root, "eyes", {kRiderSpot.x, kRiderSpot.y, -0.02f}, lib, "store_playerA_blink", kEyesOrder,
                      game::playMode::once, kHeroScale);
    menu.price_player = &clip(scene, root, "price_player", kRiderTag, lib, "store_50000C", kRiderTagOrder);
    menu.left_sprite = &clip(scene, root, "left_sprite", {-kArrowX, kArrowY, 0}, lib, "store_left", kButtonOrder);
    menu.right_sprite = &clip(scene, root, "right_sprite", {kArrowX, kArrowY, 0}, lib, "store_right", kButtonOrder);
    menu.home_sprite = &clip(scene, root, "home_sprite", kHome, lib, "store_home", kButtonOrder);
    menu.description_shadow = &label(scene, root, "description_shadow", kSlogan + kSloganShadowOffset,
                                     {0.16f, 0.12f, 0.24f, 0.7f}, kSloganOrder);
    menu.description = &label(scene, root, "description", kSlogan, platform::Color::white(), kSloganOrder + 1);

    auto& walletObj = child(scene, root, "store_coins", kWallet);
    walletObj.transform().setLocalScale({kWalletScalePhone, kWalletScalePhone, kWalletScalePhone});
    auto& walletRenderer = walletObj.addComponent<platform::MeshRenderer>();
    walletRenderer.setDrawOrder(kWalletOrder);
    walletRenderer.setVisible(false);
    auto& coins = walletObj.addComponent<game::points>();
    coins.scaleToCamera = false;
    coins.addDot = true;
    coins.hideZeros = true;
    coins.maxLetterSize = 7;
    menu.coins = &coins;
    auto& hudLib = sharedLibrary(scene, "hud");
    menu.coin_icon = &clip(scene, walletObj.transform(), "store_coin", kWalletCoin, hudLib, "hud_coin", kWalletOrder);
    menu.coin_icon->transform().setLocalScale({kWalletCoinScale, kWalletCoinScale, kWalletCoinScale});
}

}  // namespace scene
