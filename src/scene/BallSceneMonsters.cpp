#include "scene/BallSceneMonsters.hpp"

#include <string>

#include "course/collectionType.hpp"
#include "objects/monster.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "scene/BallSceneValues.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

// Monsters other than the flyer keep 20 units apart, more than the widest
// view (8.9) plus a monster, so normally one or two (a flyer) are taken at a
// time. Metal status lifts the spacing: the densest piece puts 4 monsters in
// one view's width, and a knocked-away monster stays taken until it has left
// the view. Development builds ignore the spacing: 8 leaves room to spare.
constexpr int kMonsterPoolSize = 8;
// In front of the items (-4) and coins, behind the player; the rock in front
// of the monster that throws it.
constexpr int kMonsterDrawOrder = -3;
constexpr int kRockDrawOrder = -2;

game::movie& addClipPlayer(platform::GameObject& obj, game::movieLibrary& lib, game::playMode mode, int drawOrder) {
    auto& mr = obj.addComponent<platform::MeshRenderer>();
    mr.setDrawOrder(drawOrder);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.currentPlayMode = mode;
    return m;
}

}  // namespace

void addMonsterPool(platform::Scene& scene) {
    auto& lib = scene.createObject(std::string("library_") + game::monsterLibraryName).addComponent<game::movieLibrary>();
    lib.loadFromFile(game::monsterLibraryName);
    const std::string tag(course::collectionTypeName(course::monsters));
    for (int i = 0; i < kMonsterPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        // Monster clips play once and hold their last frame: the blinking
        // monster counts finished cycles, and the explosion must end.
        addClipPlayer(obj, lib, game::playMode::once, kMonsterDrawOrder);
        auto& rock = scene.createObject("rock", &obj.transform());
        rock.setLayer(ballValues::kGameLayer);
        addClipPlayer(rock, lib, game::playMode::still, kRockDrawOrder);
        obj.addComponent<game::monster>();
    }
}

}  // namespace scene
