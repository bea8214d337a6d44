#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "scene/BallScene.hpp"
#include "screens/Loading.hpp"
#include "sprites/atlasSprite.hpp"

namespace scene {

namespace {
/// The title is 1000 logical pixels wide; at this scale it covers 64 % of a
/// 16:9 screen's width, its middle 10 px left of and 64 px above the screen's.
constexpr float kTitlePixelsPerUnit = 440;
constexpr platform::Vec3 kTitleAt{-10 / kTitlePixelsPerUnit, 64 / kTitlePixelsPerUnit, 0};
constexpr platform::Color kSplashBackground{0.62f, 0.84f, 0.98f, 1.0f};
}  // namespace

void buildSplashScene(platform::Scene& scene) {
    auto& camObj = scene.createObject("splashCamera");
    camObj.transform().setLocalPosition({0, 0, -10});
    auto& cam = camObj.addComponent<platform::Camera>();
    cam.orthographic = true;
    cam.orthoHalfHeight = 1;
    cam.clearColor = true;
    cam.background = kSplashBackground;

    auto& title = scene.createObject("title");
    title.transform().setLocalPosition(kTitleAt);
    auto& sprite = title.addComponent<platform::SpriteRenderer>();
    sprite.setSprite(game::atlasSprite("splash_title", "title", kTitlePixelsPerUnit));

    auto& loading = scene.createObject("loading").addComponent<game::Loading>();
    loading.text = &sprite;
}

}  // namespace scene
