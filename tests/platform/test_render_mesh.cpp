// Meshes built in code: bounds follow the vertices, clear() empties every
// array, and a mesh renderer's world bounds follow its object's transform.
#include <gtest/gtest.h>

#include "platform/MeshRenderer.hpp"
#include "platform/RenderQueue.hpp"
#include "platform/Scene.hpp"

using namespace platform;

namespace {

TEST(Mesh, BoundsFollowTheVerticesAndClearEmptiesEverything) {
    Mesh m;
    const Vec3 pos[] = {{-1, 0, 0}, {3, 0, 0}, {-1, 2, 0.5f}, {3, 2, 0}};
    const Vec2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint16_t tris[] = {0, 2, 1, 2, 3, 1};
    m.setVertices(pos);
    m.setUVs(uv);
    m.setTriangles(tris);
    EXPECT_EQ(m.bounds().min(), Vec3(-1, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vec3(3, 2, 0.5f));

    // Rewriting vertices in place and marking the change moves the bounds.
    uint32_t v = m.version();
    m.verticesMut()[1] = {5, -1, 0};
    m.markChanged();
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.bounds().max().x, 5);
    EXPECT_EQ(m.bounds().min().y, -1);

    m.clear();
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_TRUE(m.uvs().empty());
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_EQ(m.bounds().size, Vec3(0));
}

TEST(MeshRenderer, WorldBoundsThroughTheTransformAndNothingDrawnWhenEmpty) {
    Scene scene("mesh");
    auto& parent = scene.createObject("parent");
    parent.transform().setLocalScale({2, 2, 1});
    auto& go = scene.createObject("m", &parent.transform());
    go.transform().setLocalPosition({1, 0, 0});
    go.transform().setLocalRotationZ(90);
    auto& mr = go.addComponent<MeshRenderer>();

    RenderQueue q;
    mr.submit(q);
    EXPECT_TRUE(q.items().empty());  // no triangles yet

    const Vec3 pos[] = {{0, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}};
    const uint16_t tris[] = {0, 2, 1};
    mr.mesh->setVertices(pos);
    mr.mesh->setTriangles(tris);
    mr.setVisible(false);
    // Rotated a quarter turn: local x runs along world y; then doubled by the parent.
    Bounds b = mr.worldBounds();
    EXPECT_NEAR(b.min().x, 1, 1e-5f);
    EXPECT_NEAR(b.max().x, 2, 1e-5f);
    EXPECT_NEAR(b.min().y, 0, 1e-5f);
    EXPECT_NEAR(b.max().y, 2, 1e-5f);

    mr.submit(q);
    ASSERT_EQ(q.items().size(), 1u);
    EXPECT_EQ(q.items()[0].mesh, mr.mesh.get());
}

}  // namespace
