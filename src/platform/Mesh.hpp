#pragma once
// A mesh built in code: positions, texture coordinates, colours, normals and
// triangles. No colours means white. Change arrays in place through the
// mutable accessors and call markChanged(); nothing reallocates once sized.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.hpp"

namespace platform {

class Mesh {
public:
    void clear();

    void setVertices(std::span<const Vec3> v);
    void setUVs(std::span<const Vec2> uv);
    void setColors(std::span<const Color> c);
    void setNormals(std::span<const Vec3> n);
    void setTriangles(std::span<const uint16_t> t);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<uint16_t>& triangles() const { return triangles_; }

    std::vector<Vec3>& verticesMut() { return vertices_; }
    std::vector<Vec2>& uvsMut() { return uvs_; }
    std::vector<Color>& colorsMut() { return colors_; }
    std::vector<Vec3>& normalsMut() { return normals_; }
    std::vector<uint16_t>& trianglesMut() { return triangles_; }

    /// Bumps the version (renderers re-read) and recomputes the bounds.
    void markChanged();
    void recalculateBounds();
    /// Local-space bounds of the vertices.
    const Bounds& bounds() const { return bounds_; }
    uint32_t version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<Vec3> normals_;
    std::vector<uint16_t> triangles_;
    Bounds bounds_;
    uint32_t version_ = 0;
};

}  // namespace platform
