// The sandbox's clip players: movies playing clips from the baked ball and rider
// atlases, so the atlas reader, the clip player and the renderer can be seen
// working together. A library reads its clip list from clips/<library>.json when
// there is one, else it makes its clips from the atlas's numbered image names.
#include <filesystem>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "scene/SandboxParts.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {
namespace {

using game::movie;
using game::movieLibrary;
using game::playMode;

// The sandbox camera sits at z = -10; at z = -7 one world unit is about a
// third of the screen height, so a 0.3-unit ball drawn at scale 2 reads well.
constexpr float kMovieZ = -7;

movieLibrary& makeLibrary(platform::Scene& scene, const std::string& library, const std::string& atlas) {
    auto& lib = scene.createObject("library " + library).addComponent<movieLibrary>();
    std::error_code ec;
    const bool hasList = std::filesystem::is_regular_file(platform::Resources::path("clips/" + library + ".json"), ec);
    if (!hasList || !lib.loadFromFile(library)) {
        lib.jsonFile = atlas;
        lib.createDefs(true);
    }
    return lib;
}

void addMovie(platform::Scene& scene, movieLibrary& lib, const char* name, const char* clipName, float x, float scale,
              int drawOrder = 0) {
    auto& obj = scene.createObject(name);
    obj.transform().setLocalPosition({x, 0, kMovieZ});
    auto& m = obj.addComponent<movie>();
    m.library = &lib;
    m.clipName = clipName;
    m.scale = scale;
    m.currentPlayMode = playMode::repeat;
    m.ensureCreated();
    m.meshRenderer()->setDrawOrder(drawOrder);
    m.Play(clipName);
}

}  // namespace

void addSandboxSprites(platform::Scene& scene) {
    movieLibrary& balls = makeLibrary(scene, "ball", "ball_json");
    movieLibrary& riders = makeLibrary(scene, "rider", "rider_json");
    addMovie(scene, balls, "sandbox ball", "ballA_magnet", -0.6f, 2);
    // The rider's pivot is at its feet: it stands on a ball drawn behind it.
    addMovie(scene, balls, "sandbox rider's ball", "ballA", 0.6f, 2);
    addMovie(scene, riders, "sandbox rider", "playerA_cycle", 0.6f, 2, 1);
}

}  // namespace scene
