#pragma once
// The dialog box of the main scene, parked above the view until a screen opens it.
namespace platform {
class Scene;
}

namespace scene {

/// After the game camera: the box keeps a reference to it for screens that
/// open it in front of the game.
void addDialogBox(platform::Scene& scene);

}  // namespace scene
