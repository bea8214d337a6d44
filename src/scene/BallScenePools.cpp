#include "scene/BallScenePools.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/collectionType.hpp"
#include "objects/airBlock.hpp"
#include "objects/award.hpp"
#include "objects/blockTiles.hpp"
#include "objects/cannon.hpp"
#include "objects/coinCol.hpp"
#include "objects/collectTypes.hpp"
#include "objects/item.hpp"
#include "objects/monster.hpp"
#include "objects/spikes.hpp"
#include "objects/tiledBlock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "scene/BallScenePieces.hpp"
#include "scene/BallSceneValues.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

// Course y the ground blocks draw down to: the view never goes below y = 0,
// less a camera shake of up to 0.2, so the ground always fills the screen's
// bottom edge without drawing far out of view.
constexpr float kOptimizeHeight = -0.25f;

template <class T>
void addKind(platform::GameObject& obj) {
    obj.addComponent<T>();
}

/// Ground blocks and air cubes: one class, told its kind.
template <game::tiledBlockKind& Kind>
void addTiledBlock(platform::GameObject& obj) {
    obj.addComponent<game::tiledBlock>(Kind).optimizeHeight = kOptimizeHeight;
}

/// A clip player drawn at its own depth, on a child of each pooled object.
struct childClip {
    std::string_view name;  ///< empty: none
    game::playMode mode = game::playMode::still;
    int drawOrder = 0;
};

/// One pool: its objects, what they draw with and the component they carry.
struct poolSpec {
    course::collectionType type;
    int count;      ///< objects in the pool
    int drawOrder;  ///< depth among the course's renderers (the player draws at 0)
    /// An atlas (all objects share one material per atlas, so they batch) or a
    /// clip library (each object gets a clip player in `mode`).
    std::string_view art;
    bool clips;
    game::playMode mode;
    float width;  ///< block width, the objects' local scale x; 0 keeps the scale
    void (*addComponent)(platform::GameObject&);
    childClip child;
};

using game::playMode;

// Sizes are what the widest view can hold at once. The view is at most
// 2 × 2.2 × 2.02 ≈ 8.9 units wide (a 2.2:1 phone with the camera zoomed out to
// z = −3.5), and an object stays taken from when its left edge enters on the
// right until its right edge leaves on the left: a window of 8.9 + width.
// Block widths are a left end (0.35), n middle tiles (0.8) and a right end
// (0.35) of the floor art, stretched a few per cent; the level file counts on
// them. Depths: ground, air blocks and air cubes (-10, one atlas, so they
// batch) behind the spikes (-8), coins (-5), items (-4), monsters (-3) and
// their rocks (-2), then the player (0), the cannons (1) and the awards (2).
constexpr poolSpec kPools[] = {
    // 1.6 wide: with the shortest gap the ball clears (~0.6) 5 fit the window
    // of 10.5; 3 more for development builds, which ignore the spacing rules.
    {course::blocks_A,
     8,
     -10,
     game::blockAtlasName,
     false,
     playMode::still,
     1.6f,
     addTiledBlock<game::groundBlockKind>,
     {}},
    // 3.2 wide: 4 fit the window of 12.1 back to back; 2 spare.
    {course::blocks_B,
     6,
     -10,
     game::blockAtlasName,
     false,
     playMode::still,
     3.2f,
     addTiledBlock<game::groundBlockKind>,
     {}},
    // 6.4 wide: 3 fit the window of 15.3 back to back; 2 spare.
    {course::blocks_C,
     5,
     -10,
     game::blockAtlasName,
     false,
     playMode::still,
     6.4f,
     addTiledBlock<game::groundBlockKind>,
     {}},
    // One left end (0.225), one middle (0.5) and one right end (0.219) of the
    // air cube art: a small step to jump onto. Cubes can stack in air pieces,
    // so up to about 7 may share the window of 9.9; one spare.
    {course::airCubes,
     8,
     -10,
     game::blockAtlasName,
     false,
     playMode::still,
     0.95f,
     addTiledBlock<game::airCubeKind>,
     {}},
    // An air block stays taken for the window plus its length (at most 6.7).
    // Air blocks are laid as stepping platforms a jump apart, so about 6 of the
    // short ones share that window; 2 spare for development builds. The length
    // comes from each part and the mesh carries it, so the scale stays 1.
    {course::airBlocks, 8, -10, game::blockAtlasName, false, playMode::still, 0, addKind<game::airBlock>, {}},
    // A coin collection stays taken for the view plus its own width (about 13
    // units for a 4-unit row). In copter status the sky pieces lay a wave every
    // 2.2 units or more (up to 7 in the window) over the ground pieces, whose
    // densest stretch in the level file holds 7 collections; a cannon adds its
    // trail: 15 at most, 20 leaves spare.
    {course::coinCols, 20, -5, game::collectAtlasName, false, playMode::still, 0, addKind<game::coinCol>, {}},
    // Spikes keep 20 units from the previous spikes or monster, more than the
    // widest view plus the longest strip (6.3), so normally one is taken at a
    // time. Metal status and development builds drop that spacing; pieces are
    // at least 12.8 long, so the window of 15.2 then holds the strips of up to
    // 3 pieces: 6 leaves room for pieces with two strips.
    {course::spikess, 6, -8, game::spikesAtlasName, false, playMode::still, 0, addKind<game::spikes>, {}},
    // Level pieces hold at most one item each and are at least 12.8 long, so
    // the widest view plus an item (under 1) spans the items of two pieces at
    // most, hidden ones included; a collected item stays taken for one more
    // step. Development builds lay every item but still one per piece: 4
    // leaves room to spare.
    {course::items, 4, -4, game::itemAtlasName, false, playMode::still, 0, addKind<game::item>, {}},
    // Monsters other than the flyer keep 20 units apart, more than the widest
    // view plus a monster, so normally one or two (a flyer) are taken at a
    // time. Metal status lifts the spacing: the densest piece puts 4 monsters
    // in one view's width, and a knocked-away monster stays taken until it has
    // left the view. Development builds ignore the spacing: 8 leaves room to
    // spare. Monster clips play once and hold their last frame: the blinking
    // monster counts finished cycles, and the explosion must end. The rock
    // draws in front of the monster that throws it.
    {course::monsters,
     8,
     -3,
     game::monsterLibraryName,
     true,
     playMode::once,
     0,
     addKind<game::monster>,
     {"rock", playMode::still, -2}},
    // Cannons are placed at least 75 apart, far more than the widest view, but
    // a cannon whose shot is still in the air stays taken after it has left
    // the view, and the landing piece may hold the next one: 2 covers that, a
    // third leaves room for development builds, which lay every cannon part.
    // In front of the player: the ball is pulled in behind the intake and
    // leaves from behind the barrel.
    {course::cannons, 3, 1, game::cannonLibraryName, true, playMode::still, 0, addKind<game::cannon>, {}},
    // An award lives half a second. Hearts come one per piece at most; coins
    // come one per defeated monster, and a metal ball can knock away a whole
    // group in a few steps: 6 covers a group of monsters plus a heart in the
    // same half second. In front of the player and the monsters, so a picture
    // rising from a knocked-away monster is not covered.
    {course::awards, 6, 2, game::awardLibraryName, true, playMode::repeat, 0, addKind<game::award>, {}},
};

/// The art the pools share: one material per atlas, one library per clip set.
class poolArt {
public:
    explicit poolArt(platform::Scene& scene) : scene_(scene) {}

    std::shared_ptr<platform::Material> material(std::string_view atlas) {
        for (auto& [name, m] : materials_)
            if (name == atlas) return m;
        auto m = std::make_shared<platform::Material>(platform::Resources::texture(atlas));
        m->name = std::string(atlas);
        materials_.emplace_back(atlas, m);
        return m;
    }

    /// The library object is made where the pool's objects are, before them.
    game::movieLibrary& library(std::string_view name) { return addLibrary(scene_, name); }

private:
    platform::Scene& scene_;
    std::vector<std::pair<std::string_view, std::shared_ptr<platform::Material>>> materials_;
};

void addClipPlayer(platform::GameObject& obj, game::movieLibrary& lib, playMode mode, int drawOrder) {
    obj.addComponent<platform::MeshRenderer>().setDrawOrder(drawOrder);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.currentPlayMode = mode;
}

void addPool(platform::Scene& scene, const poolSpec& pool, poolArt& art) {
    std::shared_ptr<platform::Material> material;
    game::movieLibrary* lib = nullptr;
    if (pool.clips)
        lib = &art.library(pool.art);
    else
        material = art.material(pool.art);
    const std::string tag(course::collectionTypeName(pool.type));
    for (int i = 0; i < pool.count; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        if (pool.width > 0) obj.transform().setLocalScale({pool.width, 1, 1});
        if (lib) {
            addClipPlayer(obj, *lib, pool.mode, pool.drawOrder);
        } else {
            auto& mr = obj.addComponent<platform::MeshRenderer>();
            mr.material = material;
            mr.setDrawOrder(pool.drawOrder);
        }
        if (!pool.child.name.empty()) {
            auto& child = scene.createObject(std::string(pool.child.name), &obj.transform());
            child.setLayer(ballValues::kGameLayer);
            addClipPlayer(child, *lib, pool.child.mode, pool.child.drawOrder);
        }
        pool.addComponent(obj);
    }
}

}  // namespace

void addCoursePools(platform::Scene& scene) {
    poolArt art(scene);
    for (const poolSpec& pool : kPools) addPool(scene, pool, art);
}

}  // namespace scene
