// Draw order, camera selection and batching, checked on the headless backend's
// record of draw calls (each test texture is its own batch, so the sequence of
// textures is the drawing order).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/Camera.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/NullVideo.hpp"
#include "platform/RenderBatcher.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"

using namespace platform;

namespace {

// Builds a small scene by hand, renders it through the headless NullVideo and reads back what was
// drawn. Tests add a camera and sprites, then call drawn() or video.render(), and compare the draw
// records of that last frame with the expected sequence. Scene, video and texture list live
// together in the fixture, so the references handed out by camera() and sprite() are used only
// while it exists. The batcher tests further down skip the scene and feed a RenderBatcher
// directly, with a CaptureSink in place of the device.
struct RenderFixture {
    Scene scene{"render"};
    NullVideo video{1136, 640};

    // The defaults draw all 32 layers at depth 0, so a test names a mask or depth only when camera
    // selection matters to it.
    Camera& camera(Vec3 pos, uint32_t mask = 0xFFFFFFFFu, int depth = 0) {
        auto& go = scene.createObject("cam");
        go.transform().setLocalPosition(pos);
        auto& c = go.addComponent<Camera>();
        c.layerMask = mask;
        c.depth = depth;
        return c;
    }
    SpriteRenderer& sprite(const std::string& texName, Vec3 pos, int order = 0, int layer = 0) {
        auto& go = scene.createObject(texName);
        go.setLayer(layer);
        go.transform().setLocalPosition(pos);
        auto& sr = go.addComponent<SpriteRenderer>();
        sr.setSprite(Sprite::fromTexture(texture(texName)));
        sr.setDrawOrder(order);
        return sr;
    }
    // Hands back the same Texture object for a repeated name. The batching tests depend on this:
    // two sprites called "atlas" must share one texture before their draws can merge.
    std::shared_ptr<Texture> texture(const std::string& name) {
        for (auto& t : textures)
            if (t->name == name) return t;
        textures.push_back(Texture::solid(name, 4, 4, 0xFFFFFFFFu));
        return textures.back();
    }
    // Gives one name per draw record, not per sprite. Neighbouring sprites with the same texture
    // can merge into one record, so the order tests give each sprite its own texture name.
    std::vector<std::string> drawn() {
        video.render(scene);
        std::vector<std::string> out;
        for (const DrawRecord& d : video.drawsLastFrame()) out.push_back(d.texture ? d.texture->name : "white");
        return out;
    }
    std::vector<std::shared_ptr<Texture>> textures;
};

using Names = std::vector<std::string>;

// The camera stands at z = -10, so the distances are 13 for "far", 10 for the two ties and 9 for
// "near", and the larger distance is drawn first. The sprites are created in a different order
// from the expected one, so scene order alone cannot pass.
TEST(RenderOrder, DrawOrderThenFarToNearThenSceneOrder) {
    RenderFixture f;
    f.camera({0, 0, -10});
    f.sprite("near", {0, 0, -1});
    f.sprite("far", {0, 0, 3});
    f.sprite("front-order", {0, 0, 5}, 1);  // higher draw order wins over depth
    // At distance 5 this is the nearest sprite and would come last by depth, but order -1 puts it
    // first.
    f.sprite("back-order", {0, 0, -5}, -1);
    f.sprite("tie-first", {1, 0, 0});  // equal depth: scene order
    f.sprite("tie-second", {-1, 0, 0});
    EXPECT_EQ(f.drawn(), (Names{"back-order", "far", "tie-first", "tie-second", "near", "front-order"}));
}

TEST(RenderOrder, DrawOrderChangedAtRunTimeTakesEffectNextFrame) {
    RenderFixture f;
    f.camera({0, 0, -10});
    f.sprite("background", {0, 0, 0}, -10);
    // Slightly farther away than the background, so by depth it would be drawn first; order 0
    // against -10 keeps it on top.
    auto& columns = f.sprite("columns", {0, 0, 0.5f});
    EXPECT_EQ(f.drawn(), (Names{"background", "columns"}));
    // Just below the background's -10. The frame already rendered must not leave a stale sort
    // behind.
    columns.setDrawOrder(-11);
    EXPECT_EQ(f.drawn(), (Names{"columns", "background"}));
}

TEST(RenderOrder, CamerasDrawTheirOwnLayersInDepthOrder) {
    RenderFixture f;
    // Created before the world camera but with the higher depth, so the expected "course", "hud"
    // can come only from sorting by depth.
    Camera& overlay = f.camera({0, 0, -10}, 1u << 3, 5);
    Camera& world = f.camera({0, 0, -10}, 1u << 0, 0);
    // Its mask covers the otherwise undrawn layer 7, so if switching it off had no effect,
    // "nobody" would show up and the other two would be drawn twice.
    Camera& off = f.camera({0, 0, -10}, 0xFFFFFFFFu, 9);
    off.setEnabled(false);
    f.sprite("hud", {0, 0, 0}, 0, 3);
    f.sprite("course", {0, 0, 0}, 0, 0);
    f.sprite("nobody", {0, 0, 0}, 0, 7);
    EXPECT_EQ(f.drawn(), (Names{"course", "hud"}));
    const auto& d = f.video.drawsLastFrame();
    EXPECT_EQ(d[0].camera, &world);
    EXPECT_EQ(d[1].camera, &overlay);
}

TEST(RenderOrder, HiddenRenderersAndEmptySpritesDrawNothing) {
    RenderFixture f;
    f.camera({0, 0, -10});
    f.sprite("hidden", {0, 0, 0}).setVisible(false);
    f.sprite("cleared", {0, 0, 0}).clearSprite();
    auto& paused = f.sprite("paused", {0, 0, 0});
    // Unlike a camera, which stops drawing when disabled, a sprite is hidden by setVisible(false)
    // and not by setEnabled(false).
    paused.setEnabled(false);  // a switched-off frame step keeps drawing
    EXPECT_EQ(f.drawn(), (Names{"paused"}));
}

TEST(RenderBatching, ConsecutiveDrawsOfOneTextureShareACall) {
    struct Case {
        const char* what;
        std::vector<const char*> textures;  // in draw order
        int calls;
    };
    const Case cases[] = {
        {"one atlas", {"atlas", "atlas", "atlas", "atlas"}, 1},
        {"two runs", {"atlas", "atlas", "font", "font"}, 2},
        {"interleaved", {"atlas", "font", "atlas", "font"}, 4},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        f.camera({0, 0, -10});
        int order = 0;
        // Rising draw orders pin the listed sequence. The interleaved case therefore needs four
        // calls: draws are not regrouped by texture, since that would change what lies on top.
        for (const char* t : c.textures) f.sprite(t, {0, 0, 0}, order++);
        f.video.render(f.scene);
        EXPECT_EQ(f.video.drawCallsLastFrame(), c.calls) << c.what;
        // A sprite is a quad of 4 vertices, so four sprites give 16 however many calls they are
        // merged into.
        EXPECT_EQ(f.video.verticesLastFrame(), 4 * c.textures.size()) << c.what;
    }
}

// The three sprites share a texture, so only material state can separate them: the blend mode
// splits the first from the second, and the `_Blend` amount splits the second from the third.
TEST(RenderBatching, BlendModeAndDarkeningSplitBatches) {
    RenderFixture f;
    f.camera({0, 0, -10});
    auto& a = f.sprite("atlas", {0, 0, 0}, 0);
    auto& b = f.sprite("atlas", {0, 0, 0}, 1);
    auto& c = f.sprite("atlas", {0, 0, 0}, 2);
    b.setBlend(BlendMode::Multiply);
    c.setBlend(BlendMode::Multiply);
    // Set on this sprite's material only; the second sprite must still report a mix of 1.
    c.material().setFloat("_Blend", 0.25f);
    (void)a;
    f.video.render(f.scene);
    const auto& d = f.video.drawsLastFrame();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].blend, BlendMode::Alpha);
    EXPECT_EQ(d[1].blend, BlendMode::Multiply);
    EXPECT_FLOAT_EQ(d[1].mix, 1.0f);  // no `_Blend`: full effect
    EXPECT_FLOAT_EQ(d[2].mix, 0.25f);
}

TEST(RenderBatching, EdgeCoverClipsWhatIsDrawnBeforeItWhileItShows) {
    RenderFixture f;
    Camera& cam = f.camera({0, 0, -10});
    f.sprite("back", {0, 0, 0}, -5);
    f.sprite("under", {0, 0, 0}, 99);
    auto& cover = f.sprite("cover", {0, 0, 0}, 100);
    f.sprite("over", {0, 0, 0}, 200);
    cover.material().opaqueTexels = true;
    Camera& other = f.camera({0, 0, -10}, 0xFFFFFFFFu, 1);  // a second camera drawing the same items
    // Set on the first camera alone. The second draws the same items unclipped, which shows that
    // clipping belongs to a camera and not to the sprites.
    cam.edgeCover.by = &cover;
    // Renders a frame and spells out each record: "other:" marks the second camera and a trailing
    // "*" marks a clipped draw, so "back*" is the first camera's clipped background.
    auto clipped = [&] {
        f.video.render(f.scene);
        std::vector<std::string> out;
        for (const DrawRecord& d : f.video.drawsLastFrame())
            out.push_back(std::string(d.camera == &other ? "other:" : "") + d.texture->name + (d.clipped ? "*" : ""));
        return out;
    };
    EXPECT_EQ(clipped(),
              (Names{"back*", "under*", "cover", "over", "other:back", "other:under", "other:cover", "other:over"}));
    const auto& d = f.video.drawsLastFrame();
    // Record 2 is the cover: the material's opaqueTexels flag has to reach the draw record, and
    // only for that sprite.
    EXPECT_TRUE(d[2].opaqueTexels);
    EXPECT_FALSE(d[0].opaqueTexels);
    // Hidden, or on a layer the camera does not draw, the cover hides nothing.
    cover.setVisible(false);
    EXPECT_EQ(clipped(), (Names{"back", "under", "over", "other:back", "other:under", "other:over"}));
    cover.setVisible(true);
    // The cover is visible again, but the first camera's mask now leaves out its layer. The second
    // camera still draws it, hence "other:cover" without a plain "cover".
    cover.gameObject().setLayer(3);
    cam.layerMask = ~(1u << 3);
    EXPECT_EQ(clipped(), (Names{"back", "under", "over", "other:back", "other:under", "other:cover", "other:over"}));
}

// Captures what the batcher hands to the device.
struct CaptureSink : BatchSink {
    std::vector<BatchVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Batch> batches;
    // Adds up over flushes, whereas the three vectors hold only the latest one.
    int calls = 0;
    void drawBatches(std::span<const BatchVertex> v, std::span<const uint16_t> i, std::span<const Batch> b) override {
        // The spans are views of the caller's data, so the contents are copied for checks made
        // after the flush.
        vertices.assign(v.begin(), v.end());
        indices.assign(i.begin(), i.end());
        batches.assign(b.begin(), b.end());
        calls += int(b.size());
    }
};

TEST(RenderBatching, VerticesInWorldSpaceWithColoursAndTint) {
    Mesh mesh;
    const Vec3 pos[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint16_t tris[] = {0, 2, 1};
    mesh.setVertices(pos);
    mesh.setTriangles(tris);
    Material mat;
    CaptureSink sink;
    RenderBatcher batcher;
    batcher.begin(sink);

    DrawItem item;
    item.mesh = &mesh;
    item.material = &mat;
    item.world = glm::translate(Mat4(1.0f), Vec3(2, 3, 0));
    batcher.add(item);  // no colours: white
    // Colours end up as bytes in the vertices, 0.5 becoming 128. That is why two differently
    // tinted copies still fit in one call.
    item.tint = Color(1, 0.5f, 0, 0.5f);
    batcher.add(item);
    batcher.flush();

    ASSERT_EQ(sink.vertices.size(), 6u);
    EXPECT_EQ(sink.calls, 1);
    // Local (1, 0, 0) moved by (2, 3, 0).
    EXPECT_EQ(sink.vertices[1].position, Vec3(3, 3, 0));
    EXPECT_EQ((std::vector<int>{sink.vertices[0].r, sink.vertices[0].g, sink.vertices[0].b, sink.vertices[0].a}),
              (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ((std::vector<int>{sink.vertices[3].r, sink.vertices[3].g, sink.vertices[3].b, sink.vertices[3].a}),
              (std::vector<int>{255, 128, 0, 128}));
    EXPECT_EQ(sink.indices, (std::vector<uint16_t>{0, 2, 1, 3, 5, 4}));  // second copy offset by 3
}

// A batch says whether every vertex is opaque white (the device then draws the
// texels as they are): any tint, material colour or vertex colour below full clears it.
TEST(RenderBatching, WhiteColoursOnlyWhenEveryVertexIsOpaqueWhite) {
    const Vec3 pos[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint16_t tris[] = {0, 2, 1};
    struct Case {
        const char* what;
        // The vertex colour is used only when `colours` is set.
        Color tint, material, vertex;
        bool colours;  // the mesh has vertex colours
        bool white, opaque;
    };
    // Grey has full alpha, so it clears the white flag but not the opaque one; `clear` is white at
    // half alpha and clears both.
    const Color white = Color::white(), grey{0.5f, 0.5f, 0.5f, 1}, clear{1, 1, 1, 0.5f};
    const Case cases[] = {
        {"plain", white, white, white, false, true, true},
        {"white vertex colours", white, white, white, true, true, true},
        {"tinted", grey, white, white, false, false, true},
        {"material colour", white, grey, white, false, false, true},
        {"one grey vertex", white, white, grey, true, false, true},
        {"see-through vertex", white, white, clear, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh;
        mesh.setVertices(pos);
        mesh.setTriangles(tris);
        if (c.colours) {
            // Only the middle vertex differs, so one vertex must be enough to clear a flag for the
            // whole batch.
            const Color cols[] = {white, c.vertex, white};
            mesh.setColors(cols);
        }
        Material mat;
        mat.color = c.material;
        CaptureSink sink;
        RenderBatcher batcher;
        batcher.begin(sink);
        DrawItem item;
        item.mesh = &mesh;
        item.material = &mat;
        item.tint = c.tint;
        batcher.add(item);
        batcher.flush();
        ASSERT_EQ(sink.batches.size(), 1u);
        EXPECT_EQ(sink.batches[0].whiteColors, c.white);
        EXPECT_EQ(sink.batches[0].opaqueColors, c.opaque);
    }
}

TEST(RenderBatching, TriangleIndexPastTheVerticesIsSkipped) {
    Mesh mesh;
    const Vec3 pos[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so the 3 is out of range.
    const uint16_t tris[] = {0, 2, 3};
    mesh.setVertices(pos);
    mesh.setTriangles(tris);
    CaptureSink sink;
    RenderBatcher batcher;
    batcher.begin(sink);
    DrawItem item;
    item.mesh = &mesh;
    batcher.add(item);
    batcher.flush();
    // The bad triangle was the only one, so no batch is left to hand over, not even an empty one.
    EXPECT_EQ(sink.calls, 0);
}

TEST(RenderBatching, FullBufferFlushesAndCarriesOn) {
    // Quads beyond the 16-bit vertex range go into a second flush.
    Mesh mesh;
    std::vector<Vec3> pos(4000, Vec3(0));
    // Every index is 0, so the triangles have no area; only the counts matter here.
    std::vector<uint16_t> tris(6000, 0);
    mesh.setVertices(pos);
    mesh.setTriangles(tris);
    CaptureSink sink;
    RenderBatcher batcher;
    batcher.begin(sink);
    DrawItem item;
    item.mesh = &mesh;
    // 16-bit indices reach 65536 vertices. Sixteen meshes make 64000 and a seventeenth would make
    // 68000, so the buffer has to be flushed partway through the loop.
    for (int i = 0; i < 20; ++i) batcher.add(item);  // 80000 vertices
    batcher.flush();
    // Both totals span the flush forced while adding and the final one.
    EXPECT_EQ(batcher.drawCalls(), 2);
    EXPECT_EQ(batcher.vertexCount(), 80000u);
}

}  // namespace
