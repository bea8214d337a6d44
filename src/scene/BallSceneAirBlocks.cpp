#include "scene/BallSceneAirBlocks.hpp"

#include <string>

#include "course/collectionType.hpp"
#include "objects/airBlock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "scene/BallSceneValues.hpp"

namespace scene {
namespace {

// An air block stays taken from when its left end enters the widest view
// (8.9 units) until its right end leaves it: a window of 8.9 plus its length
// (at most 6.7). Air blocks are laid as stepping platforms a jump apart, so
// about 6 of the short ones share that window; 2 spare for development
// builds, which ignore the spacing rules.
constexpr int kAirBlockPoolSize = 8;
// With the ground blocks and air cubes (same atlas, same material, so they
// batch), behind the spikes, coins, monsters and the player.
constexpr int kAirBlockDrawOrder = -10;

}  // namespace

void addAirBlockPool(platform::Scene& scene, const std::shared_ptr<platform::Material>& blockMaterial) {
    const std::string tag(course::collectionTypeName(course::airBlocks));
    for (int i = 0; i < kAirBlockPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        // The length comes from each part; the mesh carries the size, so the scale stays 1.
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.material = blockMaterial;
        mr.setDrawOrder(kAirBlockDrawOrder);
        obj.addComponent<game::airBlock>();
    }
}

}  // namespace scene
