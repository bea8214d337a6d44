// Where the HUD's digits land on screen against the leafy frame, in the real main
// scene at each screen shape the game lays out for: projected through the game
// camera as they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/App.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Transform.hpp"
#include "sprites/foreground.hpp"
#include "sprites/movie.hpp"
#include "sprites/points.hpp"
#include "sprites/ui.hpp"
#include "support/StagedGame.hpp"

namespace {

class hudLayout : public testsupport::StagedGame {};

/// Top and bottom (pixels from the screen's top) of what a mesh draws.
struct Rows {
    float top = 1e9f, bottom = -1e9f;
};

Rows rowsOf(const std::vector<platform::Vec3>& verts, const platform::Transform& t, const platform::Camera& cam, int w,
            int h) {
    Rows r;
    const platform::Mat4 m = t.localToWorld();
    for (const platform::Vec3& v : verts) {
        const platform::Vec4 world = m * platform::Vec4(v, 1);
        const platform::Vec2 px = cam.worldToPixel({world.x, world.y, world.z}, float(w), float(h));
        const float fromTop = float(h) - px.y;
        r.top = std::min(r.top, fromTop);
        r.bottom = std::max(r.bottom, fromTop);
    }
    return r;
}

// The coin and distance digits sit wholly under the frame's top band (its leaves end at
// row 118 of the 1536-row picture) with a gap, and stay in the top fifth of the screen,
// at every screen class: tablets (4:3, also 800 x 600), 3:2 and 16:9 phones, and the
// widest phones.
TEST_F(hudLayout, DigitsSitClearUnderTheTopBand) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1024, 768}, Size{800, 600}, Size{960, 640}, Size{1280, 720}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        startGame(testsupport::stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "), s.w, s.h);
        platform::App::instance().runFrames(1);  // the HUD lays itself out as it starts
        game::ui* hud = game::ui::findInstance();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->coinPoints, nullptr);
        ASSERT_NE(hud->meters, nullptr);
        game::foreground* frame = game::foreground::instanceIfAny();
        ASSERT_NE(frame, nullptr);
        platform::Transform* camT = hud->coinPoints->transform().parent();
        ASSERT_NE(camT, nullptr);
        const platform::Camera* cam = camT->gameObject().getComponent<platform::Camera>();
        ASSERT_NE(cam, nullptr);

        // The frame's top band: the first quad of its opaque border over the first of the rest.
        ASSERT_NE(frame->mesh, nullptr);
        ASSERT_NE(frame->frameCoreMesh, nullptr);
        const auto& fv = frame->mesh->vertices();
        const auto& cv = frame->frameCoreMesh->vertices();
        ASSERT_GE(fv.size(), 4u);
        ASSERT_GE(cv.size(), 4u);
        const Rows outer = rowsOf({cv.begin(), cv.begin() + 4}, frame->transform(), *cam, s.w, s.h);
        const Rows band = rowsOf({fv.begin(), fv.begin() + 4}, frame->transform(), *cam, s.w, s.h);
        EXPECT_NEAR(outer.top, 0, 1) << "the band starts at the screen's top";
        EXPECT_NEAR(outer.bottom, band.top, 1e-3f) << "a gap between the border and the rest of the band";
        const float bandBottom = band.bottom;
        EXPECT_NEAR(bandBottom, 118.0f / 1536.0f * float(s.h), 1);

        // Widest digits, and the large coin counts a long run reaches.
        hud->coinPoints->setPoints(88888, true);
        hud->meters->setPoints(8888, true);
        platform::App::instance().runFrames(40);  // past the digits' pop
        for (game::points* display : {hud->coinPoints, hud->meters}) {
            const Rows digits = rowsOf(display->vertices, display->transform(), *cam, s.w, s.h);
            ASSERT_LT(digits.top, digits.bottom);
            EXPECT_GE(digits.top, bandBottom + 0.012f * float(s.h)) << "digits reach into the leafy band";
            EXPECT_LE(digits.bottom, 0.2f * float(s.h)) << "digits hang low into the course";
        }
    }
}

// The three hearts stay wholly left of the frame's right band (the leaves start at
// column 1910 of the 2048-column picture) and under its top band, at every screen class.
TEST_F(hudLayout, HeartsSitClearOfTheRightBand) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1024, 768}, Size{800, 600}, Size{960, 640}, Size{1280, 720}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        startGame(testsupport::stagedLevels("block_0_0.4_2 block_6.4_0.4_2 "), s.w, s.h);
        platform::App::instance().runFrames(40);
        game::ui* hud = game::ui::findInstance();
        ASSERT_NE(hud, nullptr);
        game::foreground* frame = game::foreground::instanceIfAny();
        ASSERT_NE(frame, nullptr);
        const platform::Camera* cam = nullptr;
        for (platform::Transform* t = hud->hearts[0]->transform().parent(); t && !cam; t = t->parent())
            cam = t->gameObject().getComponent<platform::Camera>();
        ASSERT_NE(cam, nullptr);
        const auto& fv = frame->mesh->vertices();
        ASSERT_GE(fv.size(), 16u);
        float bandLeft = 1e9f;
        for (size_t i = 12; i < 16; ++i) {
            const platform::Vec4 world = frame->transform().localToWorld() * platform::Vec4(fv[i], 1);
            bandLeft = std::min(bandLeft, cam->worldToPixel({world.x, world.y, world.z}, float(s.w), float(s.h)).x);
        }
        EXPECT_NEAR(bandLeft, 1910.0f / 2048.0f * float(s.w), 1);
        for (game::movie* heart : hud->hearts) {
            ASSERT_NE(heart, nullptr);
            ASSERT_NE(heart->mesh(), nullptr);
            const platform::Mat4 m = heart->transform().localToWorld();
            float right = -1e9f, top = 1e9f;
            for (const platform::Vec3& v : heart->mesh()->vertices()) {
                const platform::Vec4 world = m * platform::Vec4(v, 1);
                const platform::Vec2 px = cam->worldToPixel({world.x, world.y, world.z}, float(s.w), float(s.h));
                right = std::max(right, px.x);
                top = std::min(top, float(s.h) - px.y);
            }
            EXPECT_LE(right, bandLeft) << "a heart reaches into the right band";
            EXPECT_GE(top, 118.0f / 1536.0f * float(s.h)) << "a heart reaches into the top band";
        }
    }
}

}  // namespace
