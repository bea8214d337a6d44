#include "scene/BallSceneItems.hpp"

#include <memory>
#include <string>

#include "course/collectionType.hpp"
#include "objects/item.hpp"
#include "platform/GameObject.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "scene/BallSceneValues.hpp"

namespace scene {
namespace {

// Level pieces hold at most one item each and are at least 12.8 long, so the
// widest view (8.9 units) plus an item (under 1) spans the items of two pieces
// at most, hidden ones included; a collected item stays taken for one more
// step. Development builds lay every item but still one per piece: 4 leaves
// room to spare.
constexpr int kItemPoolSize = 4;
// In front of the coins (-5) and behind the player.
constexpr int kItemDrawOrder = -4;

}  // namespace

void addItemPool(platform::Scene& scene) {
    // One material for every item so they batch into one draw call.
    auto material = std::make_shared<platform::Material>(platform::Resources::texture(game::itemAtlasName));
    material->name = std::string(game::itemAtlasName);
    const std::string tag(course::collectionTypeName(course::items));
    for (int i = 0; i < kItemPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.material = material;
        mr.setDrawOrder(kItemDrawOrder);
        obj.addComponent<game::item>();
    }
}

}  // namespace scene
