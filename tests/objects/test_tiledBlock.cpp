// Tile choice, the mesh of the tile row, texture insets and the cut to the
// ground height.
#include <gtest/gtest.h>

#include "objects/tileChoice.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/Random.hpp"
#include "tileFixtures.hpp"

namespace {

using namespace objectstest;
using game::packerSpriteDef;
using game::tileWidth;
using platform::Vec2;

// Fixture for the block tests. The known screen width fixes the one-pixel overlap at 0.002 units,
// and the fixed seed makes random picks repeat from run to run. Blocks belong to the scene, so the
// references makeTiles returns last until the test ends.
class TiledBlock : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::set(1000, 500, 326);  // one pixel = 2 / 1000 units
        platform::Random::seed(5);
    }
    platform::Scene scene{"tiles"};
};

TEST_F(TiledBlock, RowsAreDrawnExactlyTheBlockWidth) {
    // Left 0.3, middles 0.4, right end 0.25 (counted widths); every width
    // stretches or squeezes the chosen row to fit.
    struct Case {
        float width;
        int tiles;
    };
    // By counted widths, 0.95 is exactly 0.3 + 0.4 + 0.25, so three tiles. At 1.6 four tiles reach
    // 1.35 and a fifth brings 1.75, which is squeezed. Width 0.3 still takes both ends, 0.55
    // together, while 0.1 gets a single tile.
    const Case cases[] = {{0.1f, 1}, {0.3f, 2}, {0.5f, 2}, {0.95f, 3}, {1.6f, 5}, {3.3f, 9}};
    for (const Case& c : cases) {
        auto& b = makeTiles(scene, c.width, {tileDef(0.6f)}, {tileDef(0.8f)}, {tileDef(0.5f)});
        SCOPED_TRACE(c.width);
        EXPECT_EQ(b.tileCount, c.tiles);
        ASSERT_EQ(b.vertices.size(), size_t(4 * c.tiles));
        EXPECT_NEAR(drawnWidth(b), c.width, 1e-5f);
        EXPECT_NEAR(b.vertices[0].x, -c.width / 2 - b.onePixel, 1e-6f);  // centred on the object
        // The last four vertices are the last tile, the first of them on its left edge and the
        // last on its right. Less the one-pixel overlap, that is the border length.
        EXPECT_NEAR(b.rightBorderLength, b.vertices.back().x - b.vertices[b.vertices.size() - 4].x - b.onePixel, 1e-5f);
        EXPECT_EQ(b.transform().localScale(), platform::Vec3(1, 1, 1));  // the size is now in the mesh
        EXPECT_NEAR(b.newMesh->bounds().size.y, b.getTextureHeight(), 1e-6f);
    }
}

// The sets start at u 0.1, 0.3 and 0.5, so a texture coordinate shows which set a tile came from.
// The right image spans 0.5 to 0.55.
TEST_F(TiledBlock, ANarrowBlockIsOneMirroredRightEnd) {
    auto& b =
        makeTiles(scene, 0.1f, {tileDef(0.6f, 0.4f, 0.1f)}, {tileDef(0.8f, 0.4f, 0.3f)}, {tileDef(0.5f, 0.4f, 0.5f)});
    ASSERT_EQ(b.tileCount, 1);
    EXPECT_EQ(b.definitionIds[0], &b.kind.tiles.right[0]);
    EXPECT_TRUE(b.mirrored[0]);
    EXPECT_NEAR(b.rightBorderLength, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(b.uv[0].x, 0.55f - game::tileUvInset);  // mirrored: drawn left edge from the image's right
}

TEST_F(TiledBlock, NeighbouringTilesOverlapByOnePixel) {
    auto& b = makeTiles(scene, 1.6f, {tileDef(0.6f)}, {tileDef(0.8f)}, {tileDef(0.5f)});
    ASSERT_GT(b.tileCount, 2);
    // Corners run bottom left, bottom right, top left, top right, so 4k is a tile's left edge and
    // 4(k - 1) + 1 the right edge of the tile before it.
    for (int k = 1; k < b.tileCount; ++k) {
        EXPECT_NEAR(b.vertices[4 * k].x, b.vertices[4 * (k - 1) + 1].x - 0.002f, 1e-6f) << k;
        EXPECT_EQ(b.vertices[4 * k].x, b.vertices[4 * k + 2].x);
    }
    const auto& tri = b.newMesh->triangles();
    ASSERT_EQ(tri.size(), size_t(6 * b.tileCount));
    // The second tile owns vertices 4 to 7. Both triangles run clockwise with y up and share the
    // diagonal from top left to bottom right.
    const uint16_t second[6] = {4, 6, 5, 6, 7, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tri[6 + i], second[i]);
}

TEST_F(TiledBlock, ThirtyTilesAtMostEndingWithAMiddleTileAndALogLine) {
    // Capture has to begin before the block is made, since makeTiles runs the creation step that
    // logs the line.
    platform::Log::beginCapture();
    auto& b = makeTiles(scene, 100, {tileDef(0.6f)}, {tileDef(0.8f)}, {tileDef(0.5f)});
    platform::Log::endCapture();
    // At 0.4 a middle tile, width 100 would take about 250 tiles. The row stops at 30 and is
    // stretched over the full width, so a middle tile sits where a right end would be.
    EXPECT_EQ(b.tileCount, 30);
    EXPECT_TRUE(platform::Log::capturedContains("block is too long! needs more than 20 tiles"));
    EXPECT_EQ(b.definitionIds[29], &b.kind.tiles.middle[0]);
    EXPECT_TRUE(b.mirrored[29]);  // the last tile is mirrored whatever it is
    EXPECT_NEAR(drawnWidth(b), 100, 1e-3f);
}

TEST_F(TiledBlock, FirstTileIsNeverMirroredAndMiddleTilesAreMixed) {
    auto& b = makeTiles(scene, 20, {tileDef(0.6f)}, {tileDef(0.8f)}, {tileDef(0.5f)});
    ASSERT_GT(b.tileCount, 20);
    EXPECT_FALSE(b.mirrored[0]);
    EXPECT_TRUE(b.mirrored[b.tileCount - 1]);
    // Counts the tiles between the two ends, whose orientation is fixed. More than none but fewer
    // than all of them means both orientations occur.
    int mirroredMiddles = 0;
    for (int k = 1; k < b.tileCount - 1; ++k) mirroredMiddles += b.mirrored[k];
    EXPECT_GT(mirroredMiddles, 0);
    EXPECT_LT(mirroredMiddles, b.tileCount - 2);
}

TEST(TileChoice, TrimmingDropsMiddleTilesTheRowCanDoWithout) {
    // Counted (half) widths: left l, middle m, right r; one entry per set so the
    // choice is fixed.
    struct Case {
        const char* what;
        float l, m, r, width;
        int tiles;
        float counted;
    };
    // A middle may go if the rest still covers the width: at 2.5 two tiles of 1 would fall short,
    // so three stay, while ends of 0.5 and 1.5 make 2, enough for 1.2. The last case gives 0.35 +
    // 0.8 + 0.35 = 1.5 for 1.6, so callers cannot rely on counted reaching the width.
    const Case cases[] = {
        {"equal widths, width a multiple: the spare middle goes", 1, 1, 1, 2, 2, 2},
        {"equal widths otherwise: nothing to drop", 1, 1, 1, 2.5f, 3, 3},
        {"a wide right end makes the middle spare", 0.5f, 0.5f, 1.5f, 1.2f, 2, 2},
        {"one pass: the tile moved into a freed place stays", 0.5f, 0.5f, 2, 1.9f, 3, 3},
        {"a narrow right end leaves the row short of the width", 0.35f, 0.8f, 0.35f, 1.6f, 3, 1.5f},
    };
    for (const Case& c : cases) {
        const packerSpriteDef left[] = {tileDef(2 * c.l)}, middle[] = {tileDef(2 * c.m)}, right[] = {tileDef(2 * c.r)};
        // The order here is left, right, middle. All three have the same type, so a swap would
        // compile unnoticed. The row points into these arrays, which must outlive it.
        game::tileRow row = game::chooseTiles(left, right, middle, c.width);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(row.count, c.tiles);
        EXPECT_NEAR(row.counted, c.counted, 1e-5f);
        EXPECT_EQ(row.defs[0], &left[0]);
        EXPECT_EQ(row.defs[row.count - 1], &right[0]);
        float sum = 0;
        for (int i = 0; i < row.count; ++i) sum += tileWidth(*row.defs[i]) * 0.5f;
        EXPECT_NEAR(sum, row.counted, 1e-5f);
    }
}

TEST(TileChoice, WeightedEntriesAreDrawnInProportion) {
    // Three entries of one picture and one each of two others, as the shipped sets.
    const packerSpriteDef a = tileDef(0.2f), b = tileDef(0.2f), c = tileDef(0.2f);
    const packerSpriteDef left[] = {a, a, a, b, c};
    const packerSpriteDef mid[] = {tileDef(0.8f)};
    platform::Random::seed(9);
    int firstKind = 0;
    const int runs = 5000;
    for (int i = 0; i < runs; ++i) {
        game::tileRow row = game::chooseTiles(left, left, mid, 5);
        const packerSpriteDef* d = row.defs[0];
        // The entries have equal contents, so their addresses tell them apart. Three of five slots
        // give 0.6, and over 5000 draws the standard deviation is about 0.007, well inside the
        // 0.03 allowed.
        firstKind += (d == &left[0] || d == &left[1] || d == &left[2]);
    }
    EXPECT_NEAR(double(firstKind) / runs, 0.6, 0.03);
}

TEST(TileUvs, EdgesMoveInwardsAlongTheImagesWidth) {
    const float d = game::tileUvInset;
    const packerSpriteDef plain = tileDef(0.5f, 0.4f, 0.1f, false);
    const packerSpriteDef turned = tileDef(0.5f, 0.4f, 0.1f, true);
    struct Case {
        const char* what;
        const packerSpriteDef& def;
        bool mirrored;
        std::array<Vec2, 4> want;
    };
    // Plain corners: u 0.1..0.15, v 0.2..0.3. Turned: the image's left edge lies
    // at v 0.3 and its right edge at v 0.2.
    const Case cases[] = {
        {"plain",
         plain,
         false,
         {Vec2(0.1f + d, 0.2f), Vec2(0.15f - d, 0.2f), Vec2(0.1f + d, 0.3f), Vec2(0.15f - d, 0.3f)}},
        {"mirrored",
         plain,
         true,
         {Vec2(0.15f - d, 0.2f), Vec2(0.1f + d, 0.2f), Vec2(0.15f - d, 0.3f), Vec2(0.1f + d, 0.3f)}},
        {"rotated",
         turned,
         false,
         {Vec2(0.1f, 0.3f - d), Vec2(0.1f, 0.2f + d), Vec2(0.15f, 0.3f - d), Vec2(0.15f, 0.2f + d)}},
        {"mirrored and rotated",
         turned,
         true,
         {Vec2(0.1f, 0.2f + d), Vec2(0.1f, 0.3f - d), Vec2(0.15f, 0.2f + d), Vec2(0.15f, 0.3f - d)}},
    };
    for (const Case& c : cases) {
        // A turned image has its width along v, so the inset changes v and leaves u alone: its
        // left edge goes from 0.3 to 0.3 - d, its right from 0.2 to 0.2 + d. Mirroring swaps the
        // left and right corners, yet both edges still move inwards.
        const auto got = game::tileUvs(c.def, c.mirrored);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(got[i].x, c.want[i].x) << c.what << " corner " << i;
            EXPECT_FLOAT_EQ(got[i].y, c.want[i].y) << c.what << " corner " << i;
        }
    }
}

class OptimizeGeometry : public TiledBlock {
protected:
    /// A block 1.6 wide, 0.2 high (the fixture's textureHeight), its centre at y.
    testTiles& placed(float centreY, bool rotated = false) {
        auto& b = makeTiles(scene, 1.6f, {tileDef(0.6f, 0.4f, 0.1f, rotated)}, {tileDef(0.8f, 0.4f, 0.3f, rotated)},
                            {tileDef(0.5f, 0.4f, 0.5f, rotated)});
        b.pos = {0.8f, centreY};
        return b;
    }
};

TEST_F(OptimizeGeometry, DownToTheBottomKeepsTheFullTileAndTexture) {
    auto& b = makeTiles(scene, 1.6f, {tileDef(0.6f)}, {tileDef(0.8f)}, {tileDef(0.5f)});
    b.pos = {0.8f, -0.3f};
    // This is the block's own bottom edge, so there is nothing to crop or extend. The vertices are
    // copied first because the call rewrites them.
    b.optimizeHeight = b.pos.y - b.halfScale.y;
    const auto vertsBefore = b.vertices;
    b.optimizeGeometry();
    for (size_t i = 0; i < b.vertices.size(); ++i) {
        EXPECT_NEAR(b.vertices[i].y, vertsBefore[i].y, 1e-6f) << i;
        EXPECT_NEAR(b.uv[i].x, b.uvOrigin[i].x, 1e-6f) << i;
        EXPECT_NEAR(b.uv[i].y, b.uvOrigin[i].y, 1e-6f) << i;
    }
}

TEST_F(OptimizeGeometry, ReachesDownToTheGroundHeightCroppingOrExtendingAtTheBottom) {
    struct Case {
        float centreY, groundY;
        float drawnShare;  // of the image height
    };
    // The top stays at centre + 0.1 and the bottom goes to the ground, measured against an image
    // height of 0.2: (0.1 + 0.05) / 0.2 = 0.75 crops and (0.6 + 0.25) / 0.2 = 4.25 extends.
    const Case cases[] = {{0.0f, -0.05f, 0.75f}, {0.5f, -0.25f, 4.25f}, {0.0f, -0.1f, 1.0f}};
    for (bool rotated : {false, true}) {
        for (const Case& c : cases) {
            testTiles& b = placed(c.centreY, rotated);
            SCOPED_TRACE(testing::Message() << "rotated " << rotated << " centre " << c.centreY);
            b.optimizeHeight = c.groundY;
            const platform::Vec2* uvStorage = b.newMesh->uvs().data();
            b.optimizeGeometry();
            const int axis = rotated ? 0 : 1;  // the image's vertical axis in the texture
            for (int k = 0; k < b.tileCount; ++k) {
                const size_t v = size_t(4 * k);
                EXPECT_NEAR(b.pos.y + b.vertices[v].y, c.groundY, 1e-5f);
                EXPECT_NEAR(b.pos.y + b.vertices[v + 2].y, c.centreY + b.halfScale.y, 1e-6f);  // top stays
                const float full = b.uvOrigin[v + 2][axis] - b.uvOrigin[v][axis];
                // The texture span changes by the same share as the height, so the picture keeps
                // its scale. At 4.25 it runs past the tile's own rectangle.
                EXPECT_NEAR(b.uv[v + 2][axis] - b.uv[v][axis], full * c.drawnShare, 1e-5f);
                EXPECT_EQ(b.uv[v][1 - axis], b.uvOrigin[v][1 - axis]);
            }
            EXPECT_EQ(b.newMesh->vertices()[0].y, b.vertices[0].y);
            EXPECT_EQ(b.newMesh->uvs().data(), uvStorage);  // changed in place
        }
    }
}

}  // namespace
