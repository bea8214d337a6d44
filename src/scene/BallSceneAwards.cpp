#include "scene/BallSceneAwards.hpp"

#include <string>

#include "course/collectionType.hpp"
#include "objects/award.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "scene/BallSceneValues.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

// An award lives half a second. Hearts come one per piece at most; coins come
// one per defeated monster, and a metal ball can knock away a whole group in
// a few steps: 6 covers a group of monsters plus a heart in the same half
// second.
constexpr int kAwardPoolSize = 6;
// In front of the player (0) and the monsters, so a picture rising from a
// knocked-away monster is not covered.
constexpr int kAwardDrawOrder = 2;

}  // namespace

void addAwardPool(platform::Scene& scene) {
    auto& lib = scene.createObject(std::string("library_") + std::string(game::awardLibraryName))
                    .addComponent<game::movieLibrary>();
    lib.loadFromFile(game::awardLibraryName);
    const std::string tag(course::collectionTypeName(course::awards));
    for (int i = 0; i < kAwardPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.setDrawOrder(kAwardDrawOrder);
        auto& m = obj.addComponent<game::movie>();
        m.library = &lib;
        m.currentPlayMode = game::playMode::repeat;
        obj.addComponent<game::award>();
    }
}

}  // namespace scene
