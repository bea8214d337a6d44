/*
 * Replaces whole arrays and raises the version on each change, so that a reader can compare
 * versions to notice it. Only positions affect the bounds, so the other setters skip recomputing
 * them.
 */
#include "platform/Mesh.hpp"

namespace platform {

void Mesh::clear() {
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    normals_.clear();
    triangles_.clear();
    markChanged();
}

void Mesh::setVertices(std::span<const Vec3> v) {
    vertices_.assign(v.begin(), v.end());
    markChanged();
}
void Mesh::setUVs(std::span<const Vec2> uv) {
    uvs_.assign(uv.begin(), uv.end());
    ++version_;
}
void Mesh::setColors(std::span<const Color> c) {
    colors_.assign(c.begin(), c.end());
    ++version_;
}
void Mesh::setNormals(std::span<const Vec3> n) {
    normals_.assign(n.begin(), n.end());
    ++version_;
}
void Mesh::setTriangles(std::span<const uint16_t> t) {
    triangles_.assign(t.begin(), t.end());
    ++version_;
}

void Mesh::markChanged() {
    ++version_;
    recalculateBounds();
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

}  // namespace platform
