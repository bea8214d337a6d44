#include "scene/BallSceneCannons.hpp"

#include <string>

#include "course/collectionType.hpp"
#include "objects/cannon.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "scene/BallSceneValues.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

// Cannons are placed at least 75 apart, far more than the widest view (8.9),
// but a cannon whose shot is still in the air stays taken after it has left
// the view, and the landing piece may hold the next one: 2 covers that, a
// third leaves room for development builds, which lay every cannon part.
constexpr int kCannonPoolSize = 3;
// In front of the player (0): the ball is pulled in behind the intake and
// leaves from behind the barrel.
constexpr int kCannonDrawOrder = 1;

}  // namespace

void addCannonPool(platform::Scene& scene) {
    auto& lib = scene.createObject(std::string("library_") + std::string(game::cannonLibraryName))
                    .addComponent<game::movieLibrary>();
    lib.loadFromFile(game::cannonLibraryName);
    const std::string tag(course::collectionTypeName(course::cannons));
    for (int i = 0; i < kCannonPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.setDrawOrder(kCannonDrawOrder);
        auto& m = obj.addComponent<game::movie>();
        m.library = &lib;
        m.currentPlayMode = game::playMode::still;
        obj.addComponent<game::cannon>();
    }
}

}  // namespace scene
