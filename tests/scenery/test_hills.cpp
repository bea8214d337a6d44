// The far hills: one row of pictures joined edge to edge that spans the view at
// its depth whatever the screen shape, zoom and camera height, closed below by
// the skirts, recycled from left to right without touching the course's random
// stream.
#include <cmath>

#include "platform/Mesh.hpp"
#include "sceneryFixture.hpp"

namespace scenerytest {
namespace {

using game::hills;

/// Checks that the row is one unbroken strip across the view and closed below it.
void expectRowCovers(const hills& row, const game::cameraFollow& cam, const char* where) {
    SCOPED_TRACE(where);
    const platform::Vec2 view = row.viewSpan(false);
    int i = (row.last + 1) % hills::kHills;
    EXPECT_LT(row.leftX[size_t(i)], view.x) << "the row starts inside the view";
    for (int n = 1; n < hills::kHills; ++n) {
        const int next = (i + 1) % hills::kHills;
        EXPECT_LE(row.leftX[size_t(next)], row.rightX[size_t(i)]) << "a gap between hill " << i << " and " << next;
        EXPECT_GT(row.leftX[size_t(next)], row.rightX[size_t(i)] - 0.1f)
            << "hills " << i << " and " << next << " overlap";
        i = next;
    }
    EXPECT_GT(row.rightX[size_t(row.last)], view.y) << "the row ends inside the view";
    const float viewBottom = cam.pos.y - (hills::kZ - cam.posZ) * cam.heightFactor;
    for (int h = 0; h < hills::kHills; ++h) {
        const size_t upper = size_t(h) * 4, lower = size_t(h + hills::kHills) * 4;
        const size_t skirt = size_t(h + 2 * hills::kHills) * 4;
        EXPECT_LT(row.vertices[skirt].y, viewBottom) << "the skirt of hill " << h << " ends in view";
        EXPECT_GT(row.vertices[skirt + 2].y, row.vertices[lower].y) << "the skirt of hill " << h << " leaves a slit";
        EXPECT_EQ(row.vertices[skirt].x, row.vertices[lower].x);
        EXPECT_EQ(row.vertices[skirt + 1].x, row.vertices[lower + 1].x);
        // The picture's two parts meet on one row.
        for (size_t c = 0; c < 2; ++c) {
            EXPECT_EQ(row.vertices[upper + c], row.vertices[lower + 2 + c]) << "hill " << h << " parts apart";
            EXPECT_EQ(row.uv[upper + c], row.uv[lower + 2 + c]) << "hill " << h << " parts apart";
        }
        EXPECT_LE(row.vertices[lower + 2].y, *row.coveredBelowY() + 1e-5f) << "hill " << h << " opaque rows end low";
    }
}

TEST_F(SceneryScene, HillsSpanTheViewAtEveryShapeZoomAndHeight) {
    ASSERT_NE(hillRow, nullptr);
    for (const auto& p : hillRow->pictures) EXPECT_FALSE(p.isPlaceholder) << p.nameForDebug;
    struct Case {
        const char* what;
        float ratio, startZ;
    };
    const Case cases[] = {
        {"4:3 tablet", 4.0f / 3.0f, -2.5980761f},
        {"16:9", 16.0f / 9.0f, -1.7320508f},
        {"2.2:1 phone", 2.2f, -1.7320508f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->ratio = c.ratio;
        cam->startZ = cam->posZ = c.startZ;
        hillRow->startLevel();
        moveCamera(0, 1);
        hillRow->lateUpdate();
        expectRowCovers(*hillRow, *cam, "first build");
        // A long run: the camera climbs, zooms out and back in while it moves right.
        for (int step = 0; step < 6000; ++step) {
            const float wave = 0.5f - 0.5f * std::cos(float(step) * 0.01f);
            cam->posZ = c.startZ + (-3.5f - c.startZ) * wave;
            moveCamera(float(step) * 0.05f, 1 + 8 * wave);
            cam->posZ = c.startZ + (-3.5f - c.startZ) * wave;
            hillRow->lateUpdate();
            if (step % 50 == 0) expectRowCovers(*hillRow, *cam, "running");
            if (HasFailure()) return;
        }
        // A revive far ahead lays the row out anew.
        moveCamera(5000, 1);
        hillRow->lateUpdate();
        expectRowCovers(*hillRow, *cam, "after a jump");
    }
}

// The hills' parts as drawn: the upper part of each picture shows every texel the
// whole picture did (only rows showing nothing are left out above it), and the
// lower part, drawn without blending, only opaque ones; neither reads past its
// edge through filtering.
TEST_F(SceneryScene, HillPartsCoverTheShownTexelsAndTheBaseIsOpaque) {
    auto* renderer = hillRow->gameObject().getComponent<platform::MeshRenderer>();
    auto tex = renderer->material->texture->withPixels();
    ASSERT_NE(tex, nullptr);
    platform::Transform* base = hillRow->transform().find("hillsBase");
    ASSERT_NE(base, nullptr);
    auto* baseRenderer = base->gameObject().getComponent<platform::MeshRenderer>();
    EXPECT_TRUE(baseRenderer->material->opaqueTexels);
    EXPECT_FALSE(renderer->material->opaqueTexels);
    EXPECT_EQ(baseRenderer->drawOrder(), renderer->drawOrder());
    EXPECT_EQ(baseRenderer->mesh, hillRow->baseMesh);
    auto alpha = [&](int x, int y) { return tex->rgba[(size_t(y) * size_t(tex->width) + size_t(x)) * 4 + 3]; };
    for (int i = 0; i < hills::kPictures; ++i) {
        SCOPED_TRACE(i);
        const game::packerSpriteDef& def = hillRow->pictures[size_t(i)];
        // Texture rows from the top: v = 1 at the top of the texture.
        const int x0 = int(std::lround(def.uvs[0].x * float(tex->width)));
        const int x1 = int(std::lround(def.uvs[1].x * float(tex->width)));
        const int top = int(std::lround((1 - def.uvs[2].y) * float(tex->height)));
        const int bottom = int(std::lround((1 - def.uvs[0].y) * float(tex->height)));
        ASSERT_EQ(float(bottom - top), hills::kPictureRows);
        const int clear = int(hills::kClearRows[size_t(i)]);
        const int opaqueFrom = bottom - int(hills::kOpaqueRows);
        int shownAbove = 0, seeThrough = 0;
        // One row past each cut, for the filtering across it.
        for (int y = top; y <= top + clear; ++y)
            for (int x = x0; x < x1; ++x) shownAbove += alpha(x, y) != 0;
        for (int y = opaqueFrom - 1; y <= bottom; ++y)  // the row under the picture feeds its skirt
            for (int x = x0 - 1; x <= x1; ++x) seeThrough += alpha(x, y) != 255;
        EXPECT_EQ(shownAbove, 0) << "texels shown above the upper part";
        EXPECT_EQ(seeThrough, 0) << "texels not opaque in the lower part";
    }
}

TEST_F(SceneryScene, HillsRecycleOnlyWhenOneLeavesAndKeepTheCourseRandomStream) {
    hillRow->startLevel();
    moveCamera(0, 1);
    platform::Random::seed(5);
    hillRow->lateUpdate();
    const uint32_t built = hillRow->mesh->version();
    hillRow->lateUpdate();
    EXPECT_EQ(hillRow->mesh->version(), built) << "nothing left the view: the mesh stays untouched";
    const auto sameUv = [&](int a, int b) { return hillRow->uv[size_t(a) * 4] == hillRow->uv[size_t(b) * 4]; };
    int recycled = 0;
    for (float x = 0; x < 300; x += 0.1f) {
        const int leftmost = (hillRow->last + 1) % hills::kHills;
        const float leftmostRight = hillRow->rightX[size_t(leftmost)];
        moveCamera(x, 1);
        hillRow->lateUpdate();
        if (hillRow->last == leftmost) {
            ++recycled;
            EXPECT_LT(leftmostRight, hillRow->viewSpan(true).x) << "a hill still in view was moved";
            const int before = (leftmost + hills::kHills - 1) % hills::kHills;
            EXPECT_FALSE(sameUv(before, leftmost)) << "the same picture twice in a row at x " << x;
        }
    }
    EXPECT_GT(recycled, 10);
    const float afterHills = platform::Random::range(0.0f, 1.0f);
    platform::Random::seed(5);
    EXPECT_EQ(platform::Random::range(0.0f, 1.0f), afterHills) << "the hills drew from the game's random stream";
}

}  // namespace
}  // namespace scenerytest
