#include "scene/BallSceneSpikes.hpp"

#include <memory>
#include <string>

#include "course/collectionType.hpp"
#include "objects/spikes.hpp"
#include "platform/GameObject.hpp"
#include "platform/Material.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "scene/BallSceneValues.hpp"

namespace scene {
namespace {

// Spikes keep 20 units from the previous spikes or monster, more than the
// widest view (8.9) plus the longest strip (6.3), so normally one is taken at
// a time. Metal status and development builds drop that spacing; pieces are
// at least 12.8 long, so the window of 15.2 then holds the strips of up to 3
// pieces: 6 leaves room for pieces with two strips.
constexpr int kSpikesPoolSize = 6;
// In front of the ground they stand on (-10), behind the coins (-5) and the player.
constexpr int kSpikesDrawOrder = -8;

}  // namespace

void addSpikesPool(platform::Scene& scene) {
    // One material for every strip so they batch into one draw call.
    auto material = std::make_shared<platform::Material>(platform::Resources::texture(game::spikesAtlasName));
    material->name = std::string(game::spikesAtlasName);
    const std::string tag(course::collectionTypeName(course::spikess));
    for (int i = 0; i < kSpikesPoolSize; ++i) {
        auto& obj = scene.createObject(tag + "_" + std::to_string(i));
        obj.setTag(tag);
        obj.setLayer(ballValues::kGameLayer);
        auto& mr = obj.addComponent<platform::MeshRenderer>();
        mr.material = material;
        mr.setDrawOrder(kSpikesDrawOrder);
        obj.addComponent<game::spikes>();
    }
}

}  // namespace scene
