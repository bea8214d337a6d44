#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "scene/BallScene.hpp"
#include "screens/Loading.hpp"

namespace scene {

namespace {
/// The title texture is 1024 logical pixels wide (the title and its margin);
/// at this scale it covers two thirds of a 16:9 screen's width.
constexpr float kTitlePixelsPerUnit = 440;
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
    auto& sprite = title.addComponent<platform::SpriteRenderer>();
    sprite.setSprite(platform::Sprite::load("splash_title", kTitlePixelsPerUnit));

    auto& loading = scene.createObject("loading").addComponent<game::Loading>();
    loading.text = &sprite;
}

}  // namespace scene
