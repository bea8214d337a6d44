// The backdrop quad: its size at its depth and the repeating texture window.
#include <algorithm>
#include <cmath>

#include "platform/Mesh.hpp"
#include "sceneryFixture.hpp"

namespace scenerytest {
namespace {

using game::hills;

TEST_F(SceneryScene, BackdropRepeatScaleComesFromItsDepth) {
    ASSERT_NE(back, nullptr);
    const float expected = 1 / ((back->startZ - cam->startZ) * cam->heightFactor) * 640.0f / 2000.0f;
    EXPECT_GT(back->startZ, 6) << "behind the far cloud layer";
    EXPECT_FLOAT_EQ(back->uvScaleFactorU, expected);
    EXPECT_FLOAT_EQ(back->uvScaleFactorV, expected);
    EXPECT_TRUE(back->gameObject().getComponent<platform::MeshRenderer>()->material->texture->repeat);

    // At rest the quad fills the view at its depth, less the border margins
    // (without the hills, which hide its lower part).
    back->hillRow = nullptr;
    moveCamera(3, 1);
    back->lateUpdate();
    const float d = (back->startZ - cam->posZ) * cam->heightFactor;
    const auto& v = back->mesh->vertices();
    EXPECT_FLOAT_EQ(v[3].x, d * (back->ratio - cam->boundBorderWidth));
    EXPECT_FLOAT_EQ(v[3].y, d * (1 - cam->boundBorderHeight));
    EXPECT_FLOAT_EQ(v[0].x, -v[3].x);
    EXPECT_FLOAT_EQ(v[0].y, -v[3].y);
    EXPECT_EQ(back->transform().position(), platform::Vec3(3, 1, back->startZ));
    // One repeat spans 2000 px of a 640 px tall screen: 0.64 repeats over the full height.
    EXPECT_NEAR((back->topV - back->botV) / (1 - cam->boundBorderHeight), 0.64f, 1e-4f);
}

TEST_F(SceneryScene, TextureWindowFollowsTheCameraAndKeepsUSmall) {
    // Half width w = 2 and half height h = 1 at one texture repeat per unit (no hills in front).
    back->hillRow = nullptr;
    back->ratio = 1;
    back->startZ = 2;
    back->uvScaleFactorU = back->uvScaleFactorV = 1;
    cam->heightFactor = 0.5f;
    cam->posZ = -2;
    cam->boundBorderWidth = 0;
    cam->boundBorderHeight = 0.5f;
    struct Case {
        float x, y;
        float leftU, rightU, botV, topV;
    };
    const Case cases[] = {
        {10.3f, 0, 0.3f, 4.3f, -1, 1},  // 8.3..12.3 re-based by 8
        {-0.7f, 0, 0.3f, 4.3f, -1, 1},  // -2.7..1.3 re-based by -3
        {2, 7.5f, 0, 4, 6.5f, 8.5f},    // a whole number stays at 0; v is never re-based
        {1000.25f, -3, 0.25f, 4.25f, -4, -2},
    };
    for (const Case& c : cases) {
        cam->pos = {c.x, c.y};
        back->lateUpdate();
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(back->leftU, c.leftU, 1e-3f);
        EXPECT_NEAR(back->rightU, c.rightU, 1e-3f);
        EXPECT_NEAR(back->botV, c.botV, 1e-4f);
        EXPECT_NEAR(back->topV, c.topV, 1e-4f);
        const auto& uv = back->mesh->uvs();
        ASSERT_EQ(uv.size(), 4u);
        EXPECT_EQ(uv[0], platform::Vec2(back->leftU, back->botV));
        EXPECT_EQ(uv[1], platform::Vec2(back->rightU, back->botV));
        EXPECT_EQ(uv[2], platform::Vec2(back->leftU, back->topV));
        EXPECT_EQ(uv[3], platform::Vec2(back->rightU, back->topV));
        EXPECT_EQ(back->mesh->vertices()[3], platform::Vec3(2, 1, 0));
    }
}

// The sky ends where the hills' opaque rows begin on screen, at any camera
// height and zoom, with the texture where it was; hidden hills leave it whole.
TEST_F(SceneryScene, SkyEndsAtTheHillsOpaqueRows) {
    ASSERT_NE(back->hillRow, nullptr);
    auto* hillsRenderer = hillRow->gameObject().renderer();
    struct Case {
        float y, z;
        bool hidden;
    };
    const Case cases[] = {{1, -1.7320508f, false},
                          {3, -2.5f, false},
                          {-0.5f, -3.5f, false},
                          {40, -1.7320508f, false},
                          {1, -1.7320508f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        hillsRenderer->setVisible(!c.hidden);
        cam->posZ = c.z;
        moveCamera(7, c.y);
        cam->posZ = c.z;
        hillRow->lateUpdate();
        back->lateUpdate();
        const auto& v = back->mesh->vertices();
        const float d = (back->startZ - cam->posZ) * cam->heightFactor, h = d * (1 - cam->boundBorderHeight);
        const float bottomNdc = v[0].y / d;  // the quad hangs at the camera's height
        if (c.hidden) {
            EXPECT_FLOAT_EQ(v[0].y, -h);
        } else {
            const float line = *hillRow->coveredBelowY();
            const float lineNdc = (line - cam->pos.y) / ((hills::kZ - cam->posZ) * cam->heightFactor);
            EXPECT_NEAR(bottomNdc, std::clamp(lineNdc, -(1 - cam->boundBorderHeight), 1 - cam->boundBorderHeight),
                        1e-5f);
        }
        EXPECT_EQ(v[1].y, v[0].y);
        EXPECT_FLOAT_EQ(v[3].y, h);
        // The texture is fixed to the world: v changes with the edge as the edge moves.
        EXPECT_NEAR(back->botV, (cam->pos.y + v[0].y) * back->uvScaleFactorV, 1e-5f);
        EXPECT_NEAR(back->topV, (cam->pos.y + h) * back->uvScaleFactorV, 1e-5f);
    }
    hillsRenderer->setVisible(true);
}

TEST_F(SceneryScene, BackdropTileWrapsSeamlessly) {
    // The tile repeats both ways: its opposite edges must match.
    auto tex = back->gameObject().getComponent<platform::MeshRenderer>()->material->texture->withPixels();
    ASSERT_NE(tex, nullptr);
    ASSERT_FALSE(tex->placeholder);
    ASSERT_EQ(tex->width & (tex->width - 1), 0) << "repeat needs a power-of-two texture";
    ASSERT_EQ(tex->height & (tex->height - 1), 0);
    auto channelGap = [](uint32_t a, uint32_t b) {
        int worst = 0;
        for (int s = 8; s < 32; s += 8) worst = std::max(worst, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
        return worst;
    };
    const float px = 1.0f / float(tex->width), half = 0.5f * px;
    int worstX = 0, worstY = 0, worstInside = 0;
    double sumX = 0, sumY = 0, sumInside = 0;
    for (int i = 0; i < tex->width; ++i) {
        const float t = (float(i) + 0.5f) * px;
        const int gapX = channelGap(tex->texelAt(half, t), tex->texelAt(1 - half, t));
        const int gapY = channelGap(tex->texelAt(t, half), tex->texelAt(t, 1 - half));
        worstX = std::max(worstX, gapX);
        worstY = std::max(worstY, gapY);
        sumX += gapX;
        sumY += gapY;
        // neighbours inside the tile, along the row and the column through this texel
        for (int j = 0; j + 1 < tex->width; ++j) {
            const float a = (float(j) + 0.5f) * px, b = a + px;
            worstInside = std::max({worstInside, channelGap(tex->texelAt(a, t), tex->texelAt(b, t)),
                                    channelGap(tex->texelAt(t, a), tex->texelAt(t, b))});
        }
        sumInside += channelGap(tex->texelAt(0.5f - half, t), tex->texelAt(0.5f + half, t));
    }
    // Neighbouring texels across the seam differ no more than neighbours inside the tile:
    // never by more, and not more often either (a pattern that stops short of an edge,
    // however faint, shows as a straight line across the sky).
    EXPECT_LE(worstX, std::max(40, worstInside));
    EXPECT_LE(worstY, std::max(40, worstInside));
    const double n = tex->width, inside = sumInside / n;
    EXPECT_LE(sumX / n, 2 * inside + 0.5) << "mean gap across the left and right edges";
    EXPECT_LE(sumY / n, 2 * inside + 0.5) << "mean gap across the top and bottom edges";
}

}  // namespace
}  // namespace scenerytest
