#include "scene/BallSceneScenery.hpp"

#include <memory>

#include "platform/Camera.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "scene/BallSceneValues.hpp"
#include "sprites/background.hpp"
#include "sprites/clouds.hpp"
#include "sprites/foreground.hpp"
#include "sprites/hills.hpp"

namespace scene {

namespace {

using namespace ballValues;

// Textures: a tile that repeats both ways, the clouds of the blocks atlas, and
// the far hills.
constexpr const char* kBackgroundTexture = "scenery_background";
constexpr const char* kCloudAtlas = "blocks_json";
constexpr const char* kHillsAtlas = "scenery_hills";

// Depths behind the course plane (the camera looks towards +z). The clouds
// choose their own depths (3 to 5.5, the hills 6); the backdrop lies
// behind all of them.
constexpr float kBackgroundZ = 12;
// The frame hangs in front of the camera, nearer than the course plane and the
// farthest of the hung layers, so the HUD and the screens come in front of it.
constexpr float kForegroundLocalZ = 1.2f;

// Draw orders: blocks draw at −10, so the far layers go below them; the frame
// and its shadows above the course and its objects (0).
constexpr int kBackgroundOrder = -100;
constexpr int kHillsOrder = -60;
constexpr int kCloudsOrder = -50;
constexpr int kShadowOrder = 99;
constexpr int kFrameOrder = 100;

std::shared_ptr<platform::Material> materialOf(const char* texture, bool repeat = false,
                                               platform::BlendMode mode = platform::BlendMode::Alpha) {
    auto tex = platform::Resources::texture(texture);
    if (repeat && tex) tex->repeat = true;
    return std::make_shared<platform::Material>(std::move(tex), mode);
}

platform::GameObject& addLayerObject(platform::Scene& scene, const char* name, platform::Transform* parent,
                                     std::shared_ptr<platform::Material> material, int order) {
    auto& obj = scene.createObject(name, parent);
    obj.setLayer(kGameLayer);
    auto& mr = obj.addComponent<platform::MeshRenderer>();
    mr.material = std::move(material);
    mr.setDrawOrder(order);
    return obj;
}

void addClouds(platform::Scene& scene, const char* name, const std::shared_ptr<platform::Material>& material,
               const char* atlas, int order, bool isClouds, bool isTopClouds) {
    auto& obj = addLayerObject(scene, name, nullptr, material, order);
    auto& c = obj.addComponent<game::clouds>();
    c.atlasName = atlas;
    c.isClouds = isClouds;
    c.isTopClouds = isTopClouds;
}

}  // namespace

void addScenery(platform::Scene& scene, platform::Camera& gameCamera) {
    auto& back = addLayerObject(scene, "background", nullptr, materialOf(kBackgroundTexture, true), kBackgroundOrder);
    back.transform().setLocalPosition({0, 0, kBackgroundZ});
    back.addComponent<game::background>();

    auto cloudMaterial = materialOf(kCloudAtlas);
    auto& hillRow = addLayerObject(scene, "hills", nullptr, materialOf(kHillsAtlas), kHillsOrder);
    // The hills' opaque lower parts and skirts: the same picture, drawn without blending.
    auto hillBase = materialOf(kHillsAtlas);
    hillBase->opaqueTexels = true;
    addLayerObject(scene, "hillsBase", &hillRow.transform(), std::move(hillBase), kHillsOrder);
    hillRow.addComponent<game::hills>().atlasName = kHillsAtlas;
    addClouds(scene, "clouds", cloudMaterial, kCloudAtlas, kCloudsOrder, true, false);
    addClouds(scene, "topClouds", cloudMaterial, kCloudAtlas, kCloudsOrder, false, true);

    platform::Transform* camTransform = &gameCamera.transform();
    auto frameMaterial = materialOf(game::foreground::kFrameAtlas);
    auto& front = addLayerObject(scene, "foreground", camTransform, frameMaterial, kFrameOrder);
    front.transform().setLocalPosition({0, 0, kForegroundLocalZ});
    // The frame's opaque border: the same picture, drawn without blending.
    auto coreMaterial = materialOf(game::foreground::kFrameAtlas);
    coreMaterial->opaqueTexels = true;
    addLayerObject(scene, "frameCore", &front.transform(), std::move(coreMaterial), kFrameOrder);
    addLayerObject(scene, "shadow", &front.transform(), frameMaterial, kShadowOrder);
    // The overlay needs a material of its own: its `_Blend` fades the darkness.
    addLayerObject(scene, "shadow2", &front.transform(),
                   materialOf(game::foreground::kDarkAtlas, false, platform::BlendMode::Multiply), kShadowOrder);
    front.addComponent<game::foreground>().gameCamera = &gameCamera;
}

}  // namespace scene
