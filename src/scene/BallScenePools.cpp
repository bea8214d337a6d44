#include "scene/BallScenePools.hpp"

#include <memory>
#include <string>
#include <string_view>

#include "course/collectionType.hpp"
#include "objects/blockTiles.hpp"
#include "objects/coinCol.hpp"
#include "objects/collectTypes.hpp"
#include "objects/tiledBlock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "scene/BallSceneAirBlocks.hpp"
#include "scene/BallSceneAwards.hpp"
#include "scene/BallSceneCannons.hpp"
#include "scene/BallSceneItems.hpp"
#include "scene/BallSceneMonsters.hpp"
#include "scene/BallSceneSpikes.hpp"
#include "scene/BallSceneValues.hpp"

namespace scene {
namespace {

struct poolValues {
    course::collectionType type;
    int count;    ///< objects in the pool
    float width;  ///< the block width (the objects' local scale x)
};

// Sizes are what the widest view can hold at once. The view is at most
// 2 × 2.2 × 2.02 ≈ 8.9 units wide (a 2.2:1 phone with the camera zoomed out to
// z = −3.5), and an object stays taken from when its left edge enters on the
// right until its right edge leaves on the left: a window of 8.9 + width.
// Widths are a left end (0.35), n middle tiles (0.8) and a right end (0.35) of
// the floor art, stretched a few per cent; the level file counts on them.
constexpr poolValues kBlockPools[] = {
    // 1.6 wide: with the shortest gap the ball clears (~0.6) 5 fit the window
    // of 10.5; 3 more for development builds, which ignore the spacing rules.
    {course::blocks_A, 8, 1.6f},
    // 3.2 wide: 4 fit the window of 12.1 back to back; 2 spare.
    {course::blocks_B, 6, 3.2f},
    // 6.4 wide: 3 fit the window of 15.3 back to back; 2 spare.
    {course::blocks_C, 5, 6.4f},
};
// One left end (0.225), one middle (0.5) and one right end (0.219) of the air
// cube art: a small step to jump onto. Cubes can stack in air pieces, so up to
// about 7 may share the window of 9.9; one spare.
constexpr poolValues kAirCubePool{course::airCubes, 8, 0.95f};

// A coin collection stays taken for a window of the view plus its own width
// (about 13 units for a 4-unit row). In copter status the sky pieces lay a
// wave every 2.2 units or more (up to 7 in the window) over the ground pieces,
// whose densest stretch in the level file holds 7 collections; a cannon adds
// its trail: 15 at most, 20 leaves spare.
constexpr int kCoinColPoolSize = 20;
// Coins draw in front of the ground and behind the player.
constexpr int kCoinDrawOrder = -5;

// Course y the ground blocks draw down to: the view never goes below y = 0,
// less a camera shake of up to 0.2, so the ground always fills the screen's
// bottom edge without drawing far out of view.
constexpr float kOptimizeHeight = -0.25f;

// Ground blocks and air cubes draw behind the player, the coins and the monsters.
constexpr int kBlockDrawOrder = -10;

void addPool(platform::Scene& scene, const poolValues& pool, game::tiledBlockKind& kind,
             const std::shared_ptr<platform::Material>& material) {
    const std::string tag(course::collectionTypeName(pool.type));
    for (int i = 0; i < pool.count; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        obj.transform().setLocalScale({pool.width, 1, 1});
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.material = material;
        mr.setDrawOrder(kBlockDrawOrder);
        auto& b = obj.addComponent<game::tiledBlock>(kind);
        b.optimizeHeight = kOptimizeHeight;
    }
}

void addCoinColPool(platform::Scene& scene) {
    // One material for every collection (the item pick-ups share the atlas).
    auto material = std::make_shared<platform::Material>(platform::Resources::texture(game::collectAtlasName));
    material->name = std::string(game::collectAtlasName);
    const std::string tag(course::collectionTypeName(course::coinCols));
    for (int i = 0; i < kCoinColPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.material = material;
        mr.setDrawOrder(kCoinDrawOrder);
        obj.addComponent<game::coinCol>();
    }
}

}  // namespace

void addCoursePools(platform::Scene& scene) {
    // One material for every block so they batch into few draw calls.
    auto material = std::make_shared<platform::Material>(platform::Resources::texture(game::blockAtlasName));
    material->name = std::string(game::blockAtlasName);
    for (const poolValues& pool : kBlockPools) addPool(scene, pool, game::groundBlockKind, material);
    addPool(scene, kAirCubePool, game::airCubeKind, material);
    addAirBlockPool(scene, material);
    addCoinColPool(scene);
    addSpikesPool(scene);
    addItemPool(scene);
    addMonsterPool(scene);
    addCannonPool(scene);
    addAwardPool(scene);
}

}  // namespace scene
