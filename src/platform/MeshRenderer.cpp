/*
 * Computes world bounds and queues one draw item per mesh that has triangles.
 */
#include "platform/MeshRenderer.hpp"

#include "platform/GameObject.hpp"
#include "platform/RenderQueue.hpp"

namespace platform {

Bounds transformBounds(const Bounds& b, const Mat4& m) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the sign per axis: i = 5 gives (+, -, +). All eight corners
        // are needed because rotation can make any of them the extreme.
        Vec3 corner = b.center + b.extents() * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vec3 w = Vec3(m * Vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::fromMinMax(lo, hi);
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh || mesh->vertices().empty()) return {transform().position(), {0, 0, 0}};
    return transformBounds(mesh->bounds(), transform().localToWorld());
}

void MeshRenderer::submit(RenderQueue& queue) const {
    if (!mesh || mesh->triangles().empty()) return;
    DrawItem item;
    // Mesh and material go in as raw pointers, so they must outlive the queued item.
    item.mesh = mesh.get();
    item.material = material.get();
    item.world = transform().localToWorld();
    item.drawOrder = drawOrder();
    item.sceneIndex = gameObject().sceneIndex();
    queue.add(item);
}

}  // namespace platform
