// World points land on the expected pixels for both camera kinds.
#include <gtest/gtest.h>

#include "platform/Camera.hpp"
#include "platform/Scene.hpp"

using namespace platform;

namespace {

struct CameraFixture {
    Scene scene{"camera"};
    Camera* cam;
    CameraFixture(Vec3 pos, bool ortho) {
        auto& go = scene.createObject("cam");
        go.transform().setLocalPosition(pos);
        cam = &go.addComponent<Camera>();
        cam->orthographic = ortho;
        cam->nearClip = 0.01f;
        cam->farClip = 1000;
    }
};

struct PixelCase {
    const char* what;
    bool ortho;
    Vec3 cameraPos;
    Vec3 world;
    float width, height;
    Vec2 pixel;  // origin bottom-left
};

class CameraPixel : public testing::TestWithParam<PixelCase> {};

TEST_P(CameraPixel, WorldPointLandsOnPixel) {
    const PixelCase& c = GetParam();
    CameraFixture f(c.cameraPos, c.ortho);
    Vec2 p = f.cam->worldToPixel(c.world, c.width, c.height);
    EXPECT_NEAR(p.x, c.pixel.x, 0.05f) << c.what;
    EXPECT_NEAR(p.y, c.pixel.y, 0.05f) << c.what;
}

// Perspective at the phones' resting distance 1.7320508: the course plane shows
// ±1 vertically and ±W/H horizontally. Orthographic: ±1 by ±W/H around the camera.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraPixel,
    testing::Values(
        PixelCase{"perspective centre", false, {0, 0, -1.7320508f}, {0, 0, 0}, 1136, 640, {568, 320}},
        PixelCase{"perspective top edge", false, {0, 0, -1.7320508f}, {0, 1, 0}, 1136, 640, {568, 640}},
        PixelCase{"perspective right edge", false, {0, 0, -1.7320508f}, {1136.f / 640.f, 0, 0}, 1136, 640, {1136, 320}},
        PixelCase{"perspective bottom-left", false, {0, 0, -1.7320508f}, {-1136.f / 640.f, -1, 0}, 1136, 640, {0, 0}},
        // Twice as far away: the same offset covers half the pixels.
        PixelCase{"perspective far plane", false, {0, 0, -1.7320508f}, {0, 1, 1.7320508f}, 1136, 640, {568, 480}},
        // Camera moved: only the offset from it counts.
        PixelCase{"perspective moved camera",
                  false,
                  {10, 2, -1.7320508f},
                  {10.5f, 2.25f, 0},
                  1024,
                  768,
                  {(0.5f / (1024.f / 768.f) + 1) * 512, 1.25f * 384}},
        PixelCase{"ortho flat mapping min", true, {0, 0, -10}, {-0.5f, -0.5f, 0}, 1920, 1080, {690, 270}},
        PixelCase{"ortho flat mapping max", true, {0, 0, -10}, {0.5f, 0.5f, 0}, 1920, 1080, {1230, 810}},
        PixelCase{"ortho depth ignored", true, {0, 0, -10}, {0.5f, 0.5f, 5}, 1920, 1080, {1230, 810}},
        PixelCase{
            "ortho around its root", true, {30, -4, -10}, {30 + 960.f / 640.f, -4 + 1, -0.3f}, 960, 640, {960, 640}}));

TEST(Camera, PerspectiveUsesTheHeightFactorExactly) {
    CameraFixture f({0, 0, 0}, false);
    Mat4 m = f.cam->viewProjection(16.f / 9.f);
    EXPECT_FLOAT_EQ(m[1][1], 1.0f / 0.57735026f);
    EXPECT_FLOAT_EQ(m[0][0], 1.0f / (0.57735026f * 16.f / 9.f));
}

TEST(Camera, LooksAlongPositiveZ) {
    CameraFixture f({0, 0, -5}, false);
    // In front (larger z) maps inside the depth range; behind has negative w.
    Vec4 front = f.cam->viewProjection(1.5f) * Vec4(0, 0, 0, 1);
    Vec4 behind = f.cam->viewProjection(1.5f) * Vec4(0, 0, -6, 1);
    EXPECT_GT(front.w, 0);
    EXPECT_LT(behind.w, 0);
    float ndcZ = front.z / front.w;
    EXPECT_GT(ndcZ, -1);
    EXPECT_LT(ndcZ, 1);
    EXPECT_FLOAT_EQ(f.cam->viewDepth({0, 0, 0}), 5);
}

TEST(Camera, LayerMaskSelectsLayers) {
    CameraFixture f({0, 0, 0}, true);
    f.cam->layerMask = (1u << 2) | (1u << 31);
    EXPECT_TRUE(f.cam->seesLayer(2));
    EXPECT_TRUE(f.cam->seesLayer(31));
    EXPECT_FALSE(f.cam->seesLayer(0));
    EXPECT_FALSE(f.cam->seesLayer(3));
}

}  // namespace
