#pragma once
// Pieces the scene builders make the same way: a clip library object, and a
// still picture of one clip, hidden until its screen shows it.
#include <string_view>

#include "platform/Math.hpp"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {
class movie;
class movieLibrary;
}  // namespace game

namespace scene {

/// The clip library `name`, loaded, on a scene object named "library_<name>".
game::movieLibrary& addLibrary(platform::Scene& scene, std::string_view name);

/// The clip library `name` another builder already made, or a new one as addLibrary.
game::movieLibrary& sharedLibrary(platform::Scene& scene, std::string_view name);

/// A child of `parent` on its layer at `pos`, showing clip `clip` of `lib`
/// still and hidden, drawn at `drawOrder`.
game::movie& addHiddenPicture(platform::Scene& scene, platform::GameObject& parent, const char* name,
                              platform::Vec3 pos, game::movieLibrary& lib, const char* clip, int drawOrder);

}  // namespace scene
