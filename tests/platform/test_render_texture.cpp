// Textures: v = 0 is the bottom row of the image, in sampling, in the rows
// handed to GL and in sprite rectangles; letterboxing of a resized window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/RenderQueue.hpp"
#include "platform/Scene.hpp"
#include "platform/ScreenFit.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Texture.hpp"
#include "platform/TextureDecoder.hpp"
#include "stb_image_write.h"

using namespace platform;

namespace {

constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0x0000FFFFu, kGreen = 0x00FF00FFu;

// 2 × 2 PNG: top row red, green; bottom row blue, blue.
std::filesystem::path writeFixture() {
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto file =
        std::filesystem::temp_directory_path() / ("render_texture_fixture_" + std::to_string(::getpid()) + ".png");
    EXPECT_NE(stbi_write_png(file.string().c_str(), 2, 2, 4, px, 8), 0);
    return file;
}

TEST(Texture, VZeroIsTheBottomOfTheImage) {
    auto t = Texture::loadPng(writeFixture(), "fixture");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->texelAt(0.25f, 0.75f), kRed);
    EXPECT_EQ(t->texelAt(0.75f, 0.75f), kGreen);
    EXPECT_EQ(t->texelAt(0.25f, 0.25f), kBlue);
    EXPECT_EQ(t->texelAt(0.5f, 0.0f), kBlue);
    EXPECT_EQ(t->texelAt(0.0f, 1.0f), kRed);  // clamped to the top row
}

TEST(Texture, FileArtKeepsItsSizeButDecodesOnlyOnRequest) {
    auto file = writeFixture();
    auto t = Texture::fromFile(file, "fixture");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 2);
    EXPECT_TRUE(t->rgba.empty());
    EXPECT_EQ(t->texelAt(0.25f, 0.75f), 0u);  // no pixels held
    auto decoded = t->withPixels();
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->texelAt(0.75f, 0.75f), kGreen);
    EXPECT_EQ(decoded->texelAt(0.25f, 0.25f), kBlue);
    EXPECT_EQ(Texture::fromFile("/nonexistent/none.png", "none"), nullptr);
}

TEST(Texture, HalvedArtAveragesByAlphaAndRoundsOddSizesUp) {
    // 3 × 2: red, transparent black, green in both rows.
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255};
    DecodedImage img;
    img.pixels.reset(static_cast<unsigned char*>(std::malloc(sizeof px)));
    std::memcpy(img.pixels.get(), px, sizeof px);
    img.width = 3;
    img.height = 2;
    halveImage(img);
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 1);
    const uint8_t* p = img.pixels.get();
    // Red next to transparency stays pure red at half coverage, not a darker red.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 0, 0, 128}));
    // The odd last column stands alone.
    EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{0, 255, 0, 255}));
}

TEST(Texture, UnreadableFileGivesNull) {
    EXPECT_EQ(Texture::loadPng("/nonexistent/none.png", "none"), nullptr);
    auto bad = std::filesystem::temp_directory_path() / ("render_texture_bad_" + std::to_string(::getpid()) + ".png");
    {
        std::FILE* f = std::fopen(bad.string().c_str(), "wb");
        std::fputs("not a png", f);
        std::fclose(f);
    }
    EXPECT_EQ(Texture::loadPng(bad, "bad"), nullptr);
}

TEST(Texture, CopyKeepsPixelsButNotTheGpuHandle) {
    auto t = Texture::solid("s", 2, 2, kRed);
    t->gpuHandle = 7;
    t->gpuDirty = false;
    Texture copy = *t;
    EXPECT_EQ(copy.rgba, t->rgba);
    EXPECT_EQ(copy.gpuHandle, 0u);
    EXPECT_TRUE(copy.gpuDirty);
    t->gpuHandle = 0;
}

TEST(SpriteRect, PixelRectangleFromTheBottomLeftBecomesUvsAndBounds) {
    // The top-left 32 x 32 cell of a 64 x 64 atlas is rect origin (0, 32).
    Scene scene("sprite");
    auto& go = scene.createObject("s");
    go.transform().setLocalPosition({1, 1, 0});
    auto& sr = go.addComponent<SpriteRenderer>();
    Sprite s = Sprite::fromTexture(Texture::solid("atlas", 64, 64, kRed), 16);
    s.rectOrigin = {0, 32};
    s.rectSize = {32, 32};
    s.pivot = {0, 0};
    sr.setSprite(s);
    sr.setVisible(false);  // bounds do not depend on visibility

    Bounds b = sr.worldBounds();
    EXPECT_EQ(b.min(), Vec3(1, 1, 0));
    EXPECT_EQ(b.max(), Vec3(3, 3, 0));

    RenderQueue q;
    sr.submit(q);
    ASSERT_EQ(q.items().size(), 1u);
    const auto& uv = q.items()[0].mesh->uvs();
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_EQ(uv[0], Vec2(0, 0.5f));  // bottom-left corner
    EXPECT_EQ(uv[3], Vec2(0.5f, 1));  // top-right corner
}

TEST(Letterbox, FitsTheStartAspectCentred) {
    struct Case {
        int drawW, drawH, gameW, gameH;
        Viewport want;
    };
    const Case cases[] = {
        {1280, 720, 1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, 1280, 720, {0, 0, 1920, 1080}},   // same aspect, scaled
        {1600, 720, 1280, 720, {160, 0, 1280, 720}},   // wider: bars left and right
        {1280, 1000, 1280, 720, {0, 140, 1280, 720}},  // taller: bars top and bottom
        {1280, 720, 1024, 768, {160, 0, 960, 720}},    // 4:3 game on a 16:9 window
        {0, 0, 1280, 720, {0, 0, 0, 0}},               // minimised
    };
    for (const Case& c : cases) {
        Viewport v = fitViewport(c.drawW, c.drawH, c.gameW, c.gameH);
        EXPECT_EQ((std::vector<int>{v.x, v.y, v.width, v.height}),
                  (std::vector<int>{c.want.x, c.want.y, c.want.width, c.want.height}))
            << c.drawW << "x" << c.drawH;
    }
}

TEST(Letterbox, EveryWindowShapeGetsALandscapeGame) {
    struct Case {
        int w, h;
        Size want;
    };
    const Case cases[] = {
        {1280, 720, {1280, 720}},    // 16:9 as it is
        {1024, 768, {1024, 768}},    // 4:3, the narrowest kept
        {2340, 1080, {2340, 1080}},  // a long phone
        {720, 1280, {720, 540}},     // portrait: 4:3 across the width, bars above and below
        {800, 800, {800, 600}},      // square
        {3000, 1000, {2200, 1000}},  // wider than 2.2:1: bars left and right
        {0, 0, {0, 0}},              // minimised
    };
    for (const Case& c : cases) {
        Size s = landscapeGameSize(c.w, c.h);
        EXPECT_EQ((std::vector<int>{s.width, s.height}), (std::vector<int>{c.want.width, c.want.height}))
            << c.w << "x" << c.h;
        if (c.w > 0) {
            // The game picture always fits the window whole.
            Viewport v = fitViewport(c.w, c.h, s.width, s.height);
            EXPECT_LE(v.width, c.w);
            EXPECT_LE(v.height, c.h);
        }
    }
}

TEST(Letterbox, WindowPointsBecomeGamePixelsFromTheBottomLeft) {
    // A 1136 × 640 game shown in a 1600 × 640 window: bars of 232 on each side.
    Viewport vp = fitViewport(1600, 640, 1136, 640);
    struct Case {
        Vec2 window;  // origin top-left
        Vec2 game;    // origin bottom-left
    };
    const Case cases[] = {
        {{232, 639}, {0, 0}},
        {{232 + 568, 320}, {568, 319}},
        {{1367, 0}, {1135, 639}},
        {{10, 300}, {0, 339}},  // on the left bar: clamped to the edge
    };
    for (const Case& c : cases) {
        Vec2 g = drawableToGame(c.window, 640, vp, 1136, 640);
        EXPECT_NEAR(g.x, c.game.x, 1e-3f) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(g.y, c.game.y, 1e-3f) << c.window.x << "," << c.window.y;
    }
    // Scaled: a 2× window maps back to game pixels.
    Viewport big = fitViewport(2272, 1280, 1136, 640);
    Vec2 g = drawableToGame({1136, 1279}, 1280, big, 1136, 640);
    EXPECT_NEAR(g.x, 568, 1e-3f);
    EXPECT_NEAR(g.y, 0, 1e-3f);
}

}  // namespace
