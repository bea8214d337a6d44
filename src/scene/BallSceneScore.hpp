#pragma once
// The score screen's objects under its own root on the score layer: three
// background pieces, the scorekeeper's eyes, the four table columns, the sign
// for an empty table and the back button.
namespace platform {
class Scene;
}

namespace scene {

void addScoreMenu(platform::Scene& scene);

}  // namespace scene
