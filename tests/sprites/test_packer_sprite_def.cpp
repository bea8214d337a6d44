/*
 * Checks how packerSpriteDef turns an atlas description into a textured quad: corner positions,
 * texture coordinates, bounds and radius. The description is supplied through the fixture or as
 * literal JSON, then setFileName makes it the current atlas with a pixels-per-unit scale, and
 * constructing a definition looks up one image in it. That atlas is static state shared by all
 * definitions, so setFileName has to come before the constructor. Later tests cover name lookup
 * and what remains after a failed load or a bad image entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlasFixture.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "sprites/packerSpriteDef.hpp"

using game::packerSpriteDef;
using platform::Vec2;

namespace {

// A failure is reported at these lines rather than at the caller, so the label is what tells which
// corner went wrong.
void expectVec(Vec2 actual, float x, float y, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
}

TEST(packerSpriteDef, BuildsTheTrimmedExampleAroundACentredPivot) {
    fixture::scope s;
    // A 40 x 20 canvas trimmed to (4, 2, 32, 16), stored at (8, 4) of a 256 x 128 texture.
    fixture::addAtlas("example", 256, 128,
                      {{.name = "hero",
                        .x = 8,
                        .y = 4,
                        .w = 32,
                        .h = 16,
                        .sx = 4,
                        .sy = 2,
                        .sw = 32,
                        .sh = 16,
                        .sourceW = 40,
                        .sourceH = 20}});
    // At 160 pixels per unit the trimmed 32 x 16 image gives half sizes 16/160 = 0.1 and 8/160 =
    // 0.05, and the 40 x 20 canvas gives 0.125 and 0.0625.
    ASSERT_TRUE(packerSpriteDef::setFileName("example", 160));
    packerSpriteDef d("hero");

    expectVec(d.pivot, 0, 0, "pivot");
    // Corners run bottom-left, bottom-right, top-left, top-right, and uvs uses the same order, so
    // changing one array means changing the other.
    expectVec(d.positions[0], -0.1f, -0.05f, "bottom-left");
    expectVec(d.positions[1], 0.1f, -0.05f, "bottom-right");
    expectVec(d.positions[2], -0.1f, 0.05f, "top-left");
    expectVec(d.positions[3], 0.1f, 0.05f, "top-right");
    // The radius is half the longer side of the canvas, not of the trimmed image, which would give
    // 0.1.
    EXPECT_FLOAT_EQ(d.radius, 0.125f);
    EXPECT_FLOAT_EQ(d.halfOrigWidth, 0.125f);
    EXPECT_FLOAT_EQ(d.halfOrigHeight, 0.0625f);
    EXPECT_FLOAT_EQ(d.halfWidth, 0.1f);
    EXPECT_FLOAT_EQ(d.halfHeight, 0.05f);
    EXPECT_FLOAT_EQ(d.bounds.size.x, 0.2f);
    EXPECT_FLOAT_EQ(d.bounds.size.y, 0.1f);
    EXPECT_FLOAT_EQ(d.boundsOrig.size.x, 0.25f);
    EXPECT_FLOAT_EQ(d.boundsOrig.size.y, 0.125f);
    // The canvas's trimmed margins are symmetric here, so both boxes share the centre.
    EXPECT_NEAR(d.bounds.center.x, 0, 1e-7);
    // An absolute tolerance, because sums that cancel near zero may leave a rounding residue that
    // EXPECT_FLOAT_EQ would reject.
    EXPECT_NEAR(d.bounds.center.y, 0, 1e-7);

    // The atlas counts y downwards from the top while v grows upwards, hence the 1 - y / height.
    // The edges are 8 and 8 + 32 across, 4 and 4 + 16 down.
    const float uL = 8.0f / 256, uR = 40.0f / 256, vT = 1 - 4.0f / 128, vB = 1 - 20.0f / 128;
    expectVec(d.uvs[0], uL, vB, "uv bottom-left");
    expectVec(d.uvs[1], uR, vB, "uv bottom-right");
    expectVec(d.uvs[2], uL, vT, "uv top-left");
    expectVec(d.uvs[3], uR, vT, "uv top-right");
    EXPECT_FALSE(d.rotated);
    EXPECT_FALSE(d.isPlaceholder);
    EXPECT_EQ(d.nameForDebug, "hero");
}

TEST(packerSpriteDef, OffCentreTrimMovesTheQuadButNotTheCanvas) {
    fixture::scope s;
    // Trimmed to the top-left 10 x 10 of a 40 x 20 canvas; pivot at the centre.
    fixture::addAtlas(
        "offset", 64, 64,
        {{.name = "corner", .w = 10, .h = 10, .sx = 0, .sy = 0, .sw = 10, .sh = 10, .sourceW = 40, .sourceH = 20}});
    ASSERT_TRUE(packerSpriteDef::setFileName("offset", 10));
    packerSpriteDef d("corner");
    // At 10 pixels per unit the canvas spans -2 to 2 and -1 to 1 around the pivot. The trimmed 10
    // x 10 image is one unit square in its top-left corner, so it runs from (-2, 0) to (-1, 1).
    expectVec(d.positions[0], -2, 0, "bottom-left");
    expectVec(d.positions[3], -1, 1, "top-right");
    EXPECT_FLOAT_EQ(d.bounds.center.x, -1.5f);
    EXPECT_FLOAT_EQ(d.bounds.center.y, 0.5f);
    // The canvas box stays centred on the pivot whatever was trimmed away.
    EXPECT_FLOAT_EQ(d.boundsOrig.center.x, 0);
    EXPECT_FLOAT_EQ(d.boundsOrig.center.y, 0);
}

TEST(packerSpriteDef, RotatedImageMapsItsCornersAcrossTheTexture) {
    fixture::scope s;
    // 30 wide, 50 tall, stored turned at (100, 0): it occupies 50 x 30 texture pixels.
    fixture::addAtlas("turned", 512, 512, {{.name = "flag", .x = 100, .y = 0, .w = 30, .h = 50, .rotated = true}});
    ASSERT_TRUE(packerSpriteDef::setFileName("turned", 100));
    packerSpriteDef d("flag");
    // The width and height trade places in the texture: 100 + 50 across and 0 + 30 down.
    const float uL = 100.0f / 512, uR = 150.0f / 512, vT = 1, vB = 1 - 30.0f / 512;
    // The image is stored turned clockwise, so its upward direction runs along u and its rightward
    // direction runs down the texture. Bottom-left and top-left therefore share v, not u.
    expectVec(d.uvs[0], uL, vT, "bottom-left");
    expectVec(d.uvs[1], uL, vB, "bottom-right");
    expectVec(d.uvs[2], uR, vT, "top-left");
    expectVec(d.uvs[3], uR, vB, "top-right");
    EXPECT_TRUE(d.rotated);
    EXPECT_TRUE(d.flipped);
    // The quad keeps the image's own orientation: 30 wide, 50 tall.
    EXPECT_FLOAT_EQ(d.positions[3].x - d.positions[0].x, 0.3f);
    EXPECT_FLOAT_EQ(d.positions[3].y - d.positions[0].y, 0.5f);
}

TEST(packerSpriteDef, InsetsDependOnTheNamePrefix) {
    fixture::scope s;
    // ix and iy are the pixels cut from each side, horizontally and vertically.
    struct row {
        const char* name;
        int ix, iy;
    };
    const row rows[] = {
        {"aircube_right0", 1, 1},
        {"store_edges_left_ipad", 0, 3},
        {"arcube_tile0", 0, 0},  // spelled without the "i": no inset
        {"floor_tile0", 0, 0},
    };
    std::vector<fixture::image> images;
    // All images share one rectangle, so the name alone can cause a difference in the results.
    for (const row& r : rows) images.push_back({.name = r.name, .x = 10, .y = 20, .w = 30, .h = 40});
    fixture::addAtlas("insets", 100, 200, images);
    ASSERT_TRUE(packerSpriteDef::setFileName("insets", 100));

    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        packerSpriteDef d(r.name);
        // The inset moves both edges inwards: ix = 1 turns 10..40 into 11..39, and iy = 3 turns
        // 20..60 into 23..57.
        const float uL = float(10 + r.ix) / 100, uR = float(40 - r.ix) / 100;
        const float vT = 1 - float(20 + r.iy) / 200, vB = 1 - float(60 - r.iy) / 200;
        expectVec(d.uvs[0], uL, vB, "uv bottom-left");
        expectVec(d.uvs[3], uR, vT, "uv top-right");
        // Canvas 30 x 40 at 100 px per unit, centred pivot, inset cut from both sides.
        expectVec(d.positions[0], -0.15f + r.ix * 0.01f, -0.2f + r.iy * 0.01f, "bottom-left");
        // The quad shrinks by the same pixels as the texture area, so the image keeps its scale
        // instead of being stretched.
        expectVec(d.positions[3], 0.15f - r.ix * 0.01f, 0.2f - r.iy * 0.01f, "top-right");
        // 0.005 is half a pixel in units at this scale: an inset of 1 leaves (30 - 2) * 0.005 =
        // 0.14.
        EXPECT_FLOAT_EQ(d.halfWidth, (30 - 2 * r.ix) * 0.005f);
        EXPECT_FLOAT_EQ(d.halfHeight, (40 - 2 * r.iy) * 0.005f);
        // The canvas sizes ignore the inset.
        EXPECT_FLOAT_EQ(d.halfOrigWidth, 0.15f);
        // Half of the 40-pixel canvas height at 100 pixels per unit.
        EXPECT_FLOAT_EQ(d.radius, 0.2f);
    }
}

TEST(packerSpriteDef, PivotSetsWhereTheQuadSitsAroundTheOrigin) {
    fixture::scope s;
    // Integer pivots are accepted as well as fractions.
    platform::Resources::overrideText("pivots", R"({
      "frames": {
        "bl": {"frame": {"x":0,"y":0,"w":40,"h":20}, "rotated": false,
               "spriteSourceSize": {"x":0,"y":0,"w":40,"h":20}, "sourceSize": {"w":40,"h":20},
               "pivot": {"x":0,"y":1}},
        "mid": {"frame": {"x":0,"y":0,"w":40,"h":20}, "rotated": false,
               "spriteSourceSize": {"x":0,"y":0,"w":40,"h":20}, "sourceSize": {"w":40,"h":20},
               "pivot": {"x":0.5,"y":0.5}}
      },
      "meta": {"size": {"w":64,"h":64}}})");
    ASSERT_TRUE(packerSpriteDef::setFileName("pivots", 160));

    // The description counts pivot y from the top, so (0, 1) is the bottom-left corner. It becomes
    // the origin, and the quad reaches 40/160 = 0.25 right and 20/160 = 0.125 up.
    packerSpriteDef bl("bl");
    expectVec(bl.positions[0], 0, 0, "bottom-left");
    expectVec(bl.positions[3], 0.25f, 0.125f, "top-right");
    // The pivot field holds the canvas centre as seen from the origin, not the fraction in the
    // description. This is why a centred pivot reads (0, 0).
    expectVec(bl.pivot, 0.125f, 0.0625f, "pivot");

    packerSpriteDef mid("mid");
    // An untrimmed image fills its canvas, so the two boxes have to match exactly.
    EXPECT_EQ(mid.bounds.center, mid.boundsOrig.center);
    EXPECT_EQ(mid.bounds.size, mid.boundsOrig.size);
    EXPECT_EQ(mid.bounds.center, platform::Vec3(0, 0, 0));
}

TEST(packerSpriteDef, TifEntryWinsOverThePlainName) {
    fixture::scope s;
    fixture::addAtlas("coins", 128, 64,
                      {{.name = "coin1", .x = 0, .w = 16, .h = 16},
                       {.name = "coin1.tif", .x = 64, .w = 16, .h = 16},
                       {.name = "coin2", .x = 32, .w = 16, .h = 16}});
    ASSERT_TRUE(packerSpriteDef::setFileName("coins", 160));

    // Both entries exist, and the texture position proves which was taken: 64/128 = 0.5 for the
    // .tif entry, where the plain one would give 0.
    packerSpriteDef one("coin1");
    EXPECT_EQ(one.nameForDebug, "coin1.tif");
    EXPECT_FLOAT_EQ(one.uvs[0].x, 0.5f);
    // Without a .tif entry the lookup falls back to the plain name.
    packerSpriteDef two("coin2");
    EXPECT_EQ(two.nameForDebug, "coin2");
    EXPECT_FLOAT_EQ(two.uvs[0].x, 0.25f);
    packerSpriteDef full("coin1.tif");
    EXPECT_EQ(full.nameForDebug, "coin1.tif");
}

TEST(packerSpriteDef, ListsImageNamesByPrefixInAscendingOrder) {
    fixture::scope s;
    fixture::addAtlas("names", 64, 64,
                      {{.name = "coin2", .w = 1, .h = 1},
                       {.name = "bigcoin1", .w = 1, .h = 1},
                       {.name = "coin1", .w = 1, .h = 1},
                       {.name = "coin10", .w = 1, .h = 1}});
    ASSERT_TRUE(packerSpriteDef::setFileName("names", 160));
    // The order is that of text, so coin10 precedes coin2; bigcoin1 contains the prefix but does
    // not start with it.
    EXPECT_EQ(packerSpriteDef::getAllImageNames("coin"), (std::vector<std::string>{"coin1", "coin10", "coin2"}));
    EXPECT_EQ(packerSpriteDef::getAllImageNames(""),
              (std::vector<std::string>{"bigcoin1", "coin1", "coin10", "coin2"}));
    EXPECT_TRUE(packerSpriteDef::getAllImageNames("x").empty());
}

TEST(packerSpriteDef, StartsAt240PixelsPerUnitAndTakesEachLoadsScale) {
    fixture::scope s;
    // The scale that applies before the first setFileName call in this scope.
    EXPECT_EQ(packerSpriteDef::pixelsPerUnit(), 240);
    EXPECT_EQ(packerSpriteDef::pixelsPerUnitDenom(), 1.0f / 240.0f);
    fixture::addAtlas("a", 2048, 1024, {{.name = "x", .w = 1, .h = 1}});
    ASSERT_TRUE(packerSpriteDef::setFileName("a", 320));
    // The scale comes from the argument of setFileName, whereas the texture size comes from the
    // description.
    EXPECT_EQ(packerSpriteDef::pixelsPerUnit(), 320);
    EXPECT_EQ(packerSpriteDef::pixelsPerUnitDenom(), 1.0f / 320.0f);
    EXPECT_EQ(packerSpriteDef::textureWidth(), 2048);
    EXPECT_EQ(packerSpriteDef::textureHeight(), 1024);
}

TEST(packerSpriteDef, MissingDescriptionEmptiesTheCurrentAtlas) {
    fixture::scope s;
    fixture::addAtlas("good", 64, 64, {{.name = "coin1", .w = 8, .h = 8}});
    ASSERT_TRUE(packerSpriteDef::setFileName("good", 160));
    ASSERT_EQ(packerSpriteDef::imageCount(), 1u);

    // The failed load must not leave "good"'s images behind under the new name.
    EXPECT_FALSE(packerSpriteDef::setFileName("nope", 100));
    EXPECT_TRUE(platform::Log::capturedContains("texture nope does not exist"));
    // A failed load still takes over the new name and scale; just the images and the texture size
    // are cleared.
    EXPECT_EQ(packerSpriteDef::fileName(), "nope");
    EXPECT_EQ(packerSpriteDef::pixelsPerUnit(), 100);
    EXPECT_EQ(packerSpriteDef::imageCount(), 0u);
    EXPECT_EQ(packerSpriteDef::textureWidth(), 0);

    packerSpriteDef d("coin1");
    // The number in brackets is the count of images in the current atlas, zero after the failed
    // load.
    EXPECT_TRUE(platform::Log::capturedContains("image coin1 does not exist in file nope (0)"));
    EXPECT_TRUE(d.isPlaceholder);
    EXPECT_GT(d.halfWidth, 0);  // still a visible quad
}

TEST(packerSpriteDef, UnreadableDescriptionsEmptyTheCurrentAtlas) {
    fixture::scope s;
    // In order: no JSON at all, an array at the top, no frames, a fractional texture width, a zero
    // width, and no meta block.
    const char* texts[] = {
        "not json",
        "[1, 2]",
        R"({"meta": {"size": {"w": 64, "h": 64}}})",
        R"({"frames": {}, "meta": {"size": {"w": 64.5, "h": 64}}})",
        R"({"frames": {}, "meta": {"size": {"w": 0, "h": 64}}})",
        R"({"frames": {}})",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        // The good atlas is loaded again on every pass, so the zero count must come from the
        // failed load and not from an earlier pass.
        fixture::addAtlas("good", 64, 64, {{.name = "a", .w = 8, .h = 8}});
        ASSERT_TRUE(packerSpriteDef::setFileName("good", 160));
        platform::Resources::overrideText("bad", t);
        EXPECT_FALSE(packerSpriteDef::setFileName("bad", 160));
        EXPECT_EQ(packerSpriteDef::imageCount(), 0u);
    }
}

TEST(packerSpriteDef, MissingOrMalformedImageGivesAPlaceholderAndALogLine) {
    fixture::scope s;
    platform::Resources::overrideText("mixed", R"({
      "frames": {
        "ok": {"frame": {"x":0,"y":0,"w":8,"h":8}, "rotated": false,
               "spriteSourceSize": {"x":0,"y":0,"w":8,"h":8}, "sourceSize": {"w":8,"h":8},
               "pivot": {"x":0.5,"y":0.5}},
        "fractional": {"frame": {"x":0.5,"y":0,"w":8,"h":8}, "rotated": false,
               "spriteSourceSize": {"x":0,"y":0,"w":8,"h":8}, "sourceSize": {"w":8,"h":8},
               "pivot": {"x":0.5,"y":0.5}},
        "noSource": {"frame": {"x":0,"y":0,"w":8,"h":8}}
      },
      "meta": {"size": {"w":64,"h":64}}})");
    // Malformed entries do not fail the load. They count among the three images and are found out
    // when a definition is built from them.
    ASSERT_TRUE(packerSpriteDef::setFileName("mixed", 160));

    packerSpriteDef missing("ghost");
    EXPECT_TRUE(platform::Log::capturedContains("image ghost does not exist in file mixed (3)"));
    EXPECT_TRUE(missing.isPlaceholder);
    // A placeholder keeps the requested name, which helps to trace the missing image.
    EXPECT_EQ(missing.nameForDebug, "ghost");
    // One has a frame x of 0.5 where whole pixels are required; the other lacks its source sizes
    // and pivot.
    for (const char* name : {"fractional", "noSource"}) {
        packerSpriteDef d(name);
        EXPECT_TRUE(d.isPlaceholder) << name;
    }
    // The bad neighbours do not affect a well-formed entry.
    EXPECT_FALSE(packerSpriteDef("ok").isPlaceholder);
}

}  // namespace
