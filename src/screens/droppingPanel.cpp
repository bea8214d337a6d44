/*
 * Shared layout for panels that hang in front of the game camera. Sizes are worked out from depth
 * times the camera's height factor, with fixed defaults when there is no camera.
 */
#include "screens/droppingPanel.hpp"

#include <cstdint>

#include "platform/Camera.hpp"
#include "platform/Mesh.hpp"
#include "player/cameraFollow.hpp"

namespace game {

droppingPanel layOutDroppingPanel(platform::Transform& t, const cameraFollow* cam, float heightShare) {
    const float hf = cam ? cam->heightFactor : platform::Camera::kHeightFactor;
    const platform::Vec3 p = t.localPosition();
    // Scale grows in step with depth: at depth 4, a height factor of 0.5 and a share of 0.8 give
    // 1.6.
    const float s = p.z * hf * heightShare;
    t.setLocalScale({s, s, s});
    const float y0 = p.y;
    return {p.z, platform::AnimationCurve{{0, y0}, {0.15f, 0, -30, 5.5f}, {0.21f, 0.12f}, {0.27f, 0, -5.5f, 0}},
            platform::AnimationCurve{{0, 0}, {0.2f, y0}}};
}

cameraFollow* readyGameCamera() {
    cameraFollow* cam = cameraFollow::getInstance();
    if (cam) cam->ensureCreated();
    return cam;
}

void setViewQuad(platform::Mesh& m, float depth, const cameraFollow* cam) {
    // Half the view's height; the corners lie at plus and minus this. Depth sets the size alone:
    // the vertices stay at z 0, so the caller places the quad.
    const float h = depth * (cam ? cam->heightFactor : platform::Camera::kHeightFactor);
    const float r = h * (cam ? cam->ratio : 16.0f / 9.0f);
    const platform::Vec3 v[4] = {{-r, -h, 0}, {r, -h, 0}, {-r, h, 0}, {r, h, 0}};
    const platform::Vec3 n[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const platform::Vec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint16_t tris[6] = {0, 2, 1, 2, 3, 1};
    m.setVertices(v);
    m.setNormals(n);
    m.setUVs(uv);
    m.setTriangles(tris);
}

}  // namespace game
