#include "platform/Camera.hpp"

#include "platform/GameObject.hpp"

namespace platform {

Mat4 Camera::viewProjection(float aspect) const {
    // View: translate by -position; the camera looks along +z with y up, so
    // screen x = world x (to the right). Clip-space z maps near..far to -1..1.
    Vec3 p = transform().position();
    Mat4 proj(0.0f);
    if (orthographic) {
        float h = orthoHalfHeight, w = h * aspect;
        proj[0][0] = 1.0f / w;
        proj[1][1] = 1.0f / h;
        proj[2][2] = 2.0f / (farClip - nearClip);
        proj[3][2] = -(farClip + nearClip) / (farClip - nearClip);
        proj[3][3] = 1.0f;
    } else {
        proj[0][0] = 1.0f / (heightFactor * aspect);
        proj[1][1] = 1.0f / heightFactor;
        proj[2][2] = (farClip + nearClip) / (farClip - nearClip);
        proj[2][3] = 1.0f;  // w = view z
        proj[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    }
    Mat4 view(1.0f);
    view[3] = Vec4(-p, 1.0f);
    return proj * view;
}

Vec2 Camera::worldToPixel(Vec3 world, float width, float height) const {
    Vec4 c = viewProjection(width / height) * Vec4(world, 1.0f);
    Vec2 ndc = Vec2(c.x, c.y) / c.w;
    return Vec2((ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height);
}

float Camera::viewDepth(Vec3 world) const { return world.z - transform().position().z; }

}  // namespace platform
