/*
 * Builds clip libraries and hidden still pictures for the scene builders; each picture keeps a
 * plain pointer to its library, so the library's object has to outlive it.
 */
#include "scene/BallScenePieces.hpp"

#include <string>

#include "platform/GameObject.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Scene.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace scene {

// Makes a new object on each call without looking for an earlier one; sharedLibrary avoids loading
// the same clips twice.
game::movieLibrary& addLibrary(platform::Scene& scene, std::string_view name) {
    auto& lib = scene.createObject("library_" + std::string(name)).addComponent<game::movieLibrary>();
    lib.loadFromFile(name);
    return lib;
}

game::movieLibrary& sharedLibrary(platform::Scene& scene, std::string_view name) {
    // The object name is the lookup key, so it must match the one addLibrary builds: "pause" gives
    // "library_pause".
    if (platform::GameObject* obj = scene.findObject("library_" + std::string(name)))
        if (auto* lib = obj->getComponent<game::movieLibrary>()) return *lib;
    return addLibrary(scene, name);
}

game::movie& addHiddenPicture(platform::Scene& scene, platform::GameObject& parent, const char* name,
                              platform::Vec3 pos, game::movieLibrary& lib, const char* clip, int drawOrder) {
    auto& obj = scene.createObject(name, &parent.transform());
    // The layer is read once here, so the parent needs its own layer set before this call.
    obj.setLayer(parent.layer());
    obj.transform().setLocalPosition(pos);
    auto& renderer = obj.addComponent<platform::MeshRenderer>();
    renderer.setDrawOrder(drawOrder);
    renderer.setVisible(false);
    auto& m = obj.addComponent<game::movie>();
    m.library = &lib;
    m.clipName = clip;
    m.currentPlayMode = game::playMode::still;
    return m;
}

}  // namespace scene
