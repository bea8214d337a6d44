#include "screens/droppingPanel.hpp"

#include "platform/Camera.hpp"
#include "player/cameraFollow.hpp"

namespace game {

droppingPanel layOutDroppingPanel(platform::Transform& t, const cameraFollow* cam, float heightShare) {
    const float hf = cam ? cam->heightFactor : platform::Camera::kHeightFactor;
    const platform::Vec3 p = t.localPosition();
    const float s = p.z * hf * heightShare;
    t.setLocalScale({s, s, s});
    const float y0 = p.y;
    return {p.z, platform::AnimationCurve{{0, y0}, {0.15f, 0, -30, 5.5f}, {0.21f, 0.12f}, {0.27f, 0, -5.5f, 0}},
            platform::AnimationCurve{{0, 0}, {0.2f, y0}}};
}

}  // namespace game
