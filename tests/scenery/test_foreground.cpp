// The foreground frame: its three meshes cut from the frame picture, and the
// darkness that fades in, holds and fades out.
#include <cmath>

#include "platform/Mesh.hpp"
#include "platform/NullAudio.hpp"
#include "sceneryFixture.hpp"

namespace scenerytest {
namespace {

using platform::Vec2;

class Foreground : public SceneryScene {
protected:
    /// A picture pixel (column, row from the top-left) in the frame's local space.
    Vec2 at(float c, float r) const {
        // Here a is half the view's height at the frame's distance from the camera. Columns 0,
        // 1024 and 2048 map to x = -a * ratio, 0 and a * ratio. Rows count downwards while y goes
        // up, so row 0 gives y = a, row 384 gives a / 2 and row 1536 gives -a.
        const float a = std::abs(front->transform().localPosition().z) * cam->heightFactor, ratio = front->ratio;
        return {a * (ratio * 2 * c / 2048 - ratio), a * (2 * (1536 - r) / 1536 - 1)};
    }
    void expectQuad(const platform::Mesh& m, int q, float c0, float r0, float c1, float r1) {
        const auto& v = m.vertices();
        ASSERT_GE(v.size(), size_t(q) * 4 + 4);
        // Corners run bottom-left, bottom-right, top-left, top-right. Since r0 is the upper row of
        // the picture, the first two corners take r1.
        const Vec2 want[4] = {at(c0, r1), at(c1, r1), at(c0, r0), at(c1, r0)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[size_t(q) * 4 + size_t(i)].x, want[i].x, 1e-5f) << "quad " << q << " corner " << i;
            EXPECT_NEAR(v[size_t(q) * 4 + size_t(i)].y, want[i].y, 1e-5f) << "quad " << q << " corner " << i;
        }
    }
    int dimmingPlays() {
        int n = 0;
        // rfind with position 0 can only match at the start of the name, so this counts the clips
        // whose name begins with "dimming".
        for (const auto& p : platform::nullAudio()->plays()) n += p.clip.rfind("dimming", 0) == 0;
        return n;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) front->update();
    }
};

TEST_F(Foreground, MeshesAreCutFromThePictureLayout) {
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->shadow, nullptr);
    ASSERT_NE(front->shadow2, nullptr);
    EXPECT_EQ(game::foreground::getInstance(), front);
    struct Quad {
        const platform::Mesh* mesh;
        int q;
        float c0, r0, c1, r1;
    };
    ASSERT_NE(front->frameCoreMesh, nullptr);
    const platform::Mesh* core = front->frameCoreMesh.get();
    // The core is the outer border: two full-width strips with two side pieces fitted between
    // them, so no area is drawn twice. The ring in front->mesh begins where the core stops, at
    // columns 78 and 1962 and rows 78 and 1397. The second shadow is no ring but covers its whole
    // rectangle with two quads that meet at column 1638.4.
    const Quad quads[] = {
        {core, 0, 0, 0, 2048, 78},
        {core, 1, 0, 1397, 2048, 1536},
        {core, 2, 0, 78, 78, 1397},
        {core, 3, 1962, 78, 2048, 1397},
        {front->mesh.get(), 0, 78, 78, 1962, 118},
        {front->mesh.get(), 1, 78, 1350, 1962, 1397},
        {front->mesh.get(), 2, 78, 118, 130, 1350},
        {front->mesh.get(), 3, 1910, 118, 1962, 1350},
        {front->shadowMesh.get(), 0, 99, 95, 1964, 325},
        {front->shadowMesh.get(), 1, 99, 1218, 1964, 1445},
        {front->shadowMesh.get(), 2, 99, 325, 354, 1218},
        {front->shadowMesh.get(), 3, 1706, 325, 1964, 1218},
        {front->shadowMesh2.get(), 0, 99, 95, 1638.4f, 1445},
        {front->shadowMesh2.get(), 1, 1638.4f, 95, 1964, 1445},
    };
    for (const Quad& q : quads) expectQuad(*q.mesh, q.q, q.c0, q.r0, q.c1, q.r1);
    // Four quads of two triangles need 4 * 6 = 24 indices; the second shadow has two quads and so
    // 12.
    EXPECT_EQ(front->mesh->triangles().size(), 24u);
    EXPECT_EQ(core->triangles().size(), 24u);
    EXPECT_EQ(front->shadowMesh->triangles().size(), 24u);
    EXPECT_EQ(front->shadowMesh2->triangles().size(), 12u);
    // The frame's outer corners are the screen's edges at its depth.
    const float a = std::abs(front->transform().localPosition().z) * cam->heightFactor;
    EXPECT_NEAR(core->vertices()[2].x, -a * front->ratio, 1e-5f);
    EXPECT_NEAR(core->vertices()[3].y, a, 1e-5f);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(front->shadowVertices[i], front->shadowMesh->vertices()[i]);

    // The overlay darkens most at its left edge: black there, white elsewhere.
    const auto& col = front->shadowMesh2->colors();
    ASSERT_EQ(col.size(), 8u);
    // Corners 0 and 2 are the left side of the first quad. Its right side and the whole second
    // quad are white, so the darkening fades out towards column 1638.4 and is gone beyond it.
    const bool black[8] = {true, false, true, false, false, false, false, false};
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(col[i].r, black[i] ? 0.0f : 1.0f) << "corner " << i;
}

TEST_F(Foreground, FramePictureCoversItsBandsAndLeavesTheMiddleOpen) {
    auto tex = front->gameObject().getComponent<platform::MeshRenderer>()->material->texture->withPixels();
    ASSERT_NE(tex, nullptr);
    ASSERT_FALSE(tex->placeholder);
    // Texture coordinates of picture pixels, through the frame core's own mapping:
    // its quads 1 and 0 reach the picture's bottom-left and top-right corners.
    const auto& uv = front->frameCoreMesh->uvs();
    const Vec2 lo = uv[4], hi = uv[3];
    auto texel = [&](float c, float r) {
        // Picture rows count from the top but v rises from the bottom, hence 1536 - r: row 1536
        // lands on lo.y and row 0 on hi.y.
        const Vec2 t{lo.x + (hi.x - lo.x) * c / 2048, lo.y + (hi.y - lo.y) * (1536 - r) / 1536};
        return tex->texelAt(t.x, t.y) & 0xffu;
    };
    struct Px {
        float c, r;
        bool opaque;
    };
    const Px pixels[] = {{1024, 30, true}, {1024, 1500, true}, {40, 700, true},   {2010, 700, true},
                         {5, 5, true},     {1024, 768, false}, {500, 500, false}, {1500, 1100, false}};
    for (const Px& p : pixels) {
        if (p.opaque)
            EXPECT_EQ(texel(p.c, p.r), 255u) << p.c << "," << p.r;
        else
            EXPECT_EQ(texel(p.c, p.r), 0u) << p.c << "," << p.r;
    }
}

// The border drawn without blending, and left out under the edge cover, must
// be opaque texels only, with room for filtering at either texture scale.
TEST_F(Foreground, CoverIsOpaqueAndTheCameraKnowsIt) {
    auto tex = front->gameObject().getComponent<platform::MeshRenderer>()->material->texture->withPixels();
    ASSERT_NE(tex, nullptr);
    const auto& uv = front->frameCoreMesh->uvs();
    const Vec2 lo = uv[4], hi = uv[3];
    const int x0 = int(std::lround(lo.x * float(tex->width))), x1 = int(std::lround(hi.x * float(tex->width)));
    // Pixel rows are stored from the top while v = 1 is the top of the texture, so the picture's
    // first row comes from hi.y and its last from lo.y.
    const int y0 = int(std::lround((1 - hi.y) * float(tex->height))),
              y1 = int(std::lround((1 - lo.y) * float(tex->height)));
    const float sx = float(x1 - x0) / 2048, sy = float(y1 - y0) / 1536;  // texels per picture pixel
    const auto c = game::foreground::kCover;
    const float m = game::foreground::kCoverMargin;
    int notOpaque = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The centre of each texel is converted back to picture pixels, so the check holds at
            // any texture scale. At half a texel per picture pixel the first texel's centre is at
            // (0 + 0.5) / 0.5 = 1.
            const float pc = (float(x - x0) + 0.5f) / sx, pr = (float(y - y0) + 0.5f) / sy;
            // The opening is shrunk by the margin on all four sides, so a band of that width
            // inside the cover's edge has to be opaque as well as the border itself.
            const bool inside = pc >= c.left + m && pc < c.right - m && pr >= c.top + m && pr < c.bottom - m;
            if (!inside && tex->rgba[(size_t(y) * size_t(tex->width) + size_t(x)) * 4 + 3] != 255) ++notOpaque;
        }
    EXPECT_EQ(notOpaque, 0) << "texels of the border that are not opaque";

    const platform::EdgeCover& e = gameCamera->edgeCover;
    auto* core = front->frameCore ? front->frameCore->getComponent<platform::MeshRenderer>() : nullptr;
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(e.by, core);
    EXPECT_TRUE(core->material->opaqueTexels);
    EXPECT_EQ(core->material->texture, front->gameObject().getComponent<platform::MeshRenderer>()->material->texture);
    EXPECT_FLOAT_EQ(e.lo.x, c.left / 2048);
    // The camera's cover rectangle is given in fractions of the view with y upwards, so the
    // picture's bottom row becomes the low y. A bottom row of 1397, for example, would give 139 /
    // 1536, about 0.09.
    EXPECT_FLOAT_EQ(e.lo.y, (1536 - c.bottom) / 1536);
    EXPECT_FLOAT_EQ(e.hi.x, c.right / 2048);
    EXPECT_FLOAT_EQ(e.hi.y, (1536 - c.top) / 1536);
}

TEST_F(Foreground, DarknessFadesInHoldsAndFadesOut) {
    front->startLevel();
    // Forgets the sounds played so far, so the count below holds only what setDarkness starts.
    platform::nullAudio()->clearPlays();
    front->setDarkness(true);
    EXPECT_FLOAT_EQ(front->darkTimer, 8);
    EXPECT_TRUE(shown(front->shadow2));
    EXPECT_FALSE(shown(front->shadow));
    EXPECT_FLOAT_EQ(blend(), 0);
    EXPECT_FLOAT_EQ(sound->musicTargetVolume, 0.15f);
    EXPECT_FLOAT_EQ(sound->musicVolumeStep, 0.032f);
    EXPECT_EQ(dimmingPlays(), 1);

    // Fade in over 63 steps (0.016 each), capped at 1.
    struct Point {
        int steps;   // frame steps since switching on
        float fade;  // darkTimerFade
    };
    int done = 0;
    for (const Point& p : {Point{1, 0.016f}, Point{31, 0.496f}, Point{62, 0.992f}, Point{63, 1}, Point{300, 1}}) {
        // The table gives totals since switching on, so only the difference is run: 1, 30, 31, 1
        // and 237 steps. After 62 steps the fade is 62 * 0.016 = 0.992; the 63rd would make it
        // 1.008 and is capped at 1.
        steps(p.steps - done);
        done = p.steps;
        SCOPED_TRACE(p.steps);
        EXPECT_NEAR(front->darkTimerFade, p.fade, 2e-4f);
        EXPECT_NEAR(blend(), game::foreground::smoothValue(p.fade), 1e-3f);
        EXPECT_TRUE(shown(front->shadow2));
        EXPECT_FALSE(shown(front->shadow));
    }
    // Held until the 8 s, counted in 0.016 steps, run out (500 steps, one more for rounding).
    while (front->darkTimer >= 0 && done < 600) {
        steps(1);
        ++done;
    }
    EXPECT_GE(done, 500);
    EXPECT_LE(done, 501);
    // The timer has only just dropped below zero, so the overlay is still at full strength; the
    // fade-out starts with the next step.
    EXPECT_FLOAT_EQ(front->darkTimerFade, 1);
    // Then out in 0.008 steps: 125 of them, and the overlay goes.
    for (int k = 1; k <= 124; ++k) {
        steps(1);
        ASSERT_NEAR(front->darkTimerFade, 1 - 0.008f * float(k), 1e-3f) << k;
        ASSERT_NEAR(blend(), game::foreground::smoothValue(front->darkTimerFade), 1e-5f) << k;
        ASSERT_TRUE(shown(front->shadow2)) << k;
    }
    // The 125th step brings the fade to zero; the second one allows for rounding in the repeated
    // subtraction.
    steps(2);
    EXPECT_FLOAT_EQ(front->darkTimerFade, 0);
    EXPECT_FLOAT_EQ(blend(), 0);
    EXPECT_FALSE(shown(front->shadow2));
    EXPECT_TRUE(shown(front->shadow));
    EXPECT_LT(front->darkTimer, 0);
    // The music returns to full volume, with a step four times that of the dimming: 0.128 against
    // 0.032.
    EXPECT_FLOAT_EQ(sound->musicTargetVolume, 1);
    EXPECT_FLOAT_EQ(sound->musicVolumeStep, 0.128f);
}

TEST_F(Foreground, SwitchingOnAgainWhileDarkKeepsTheTimer) {
    front->startLevel();
    front->setDarkness(true);
    // After 100 steps the fade is complete and about 8 - 1.6 = 6.4 s remain, so a restarted timer
    // or fade would show clearly.
    steps(100);
    const float left = front->darkTimer, fade = front->darkTimerFade;
    platform::nullAudio()->clearPlays();
    // Moves the music target away from 0.15, so the check below can only pass if the second call
    // sets it again.
    sound->setMusicVolume(0.7f, 0.5f);
    front->setDarkness(true);
    EXPECT_FLOAT_EQ(front->darkTimer, left) << "the 8 s are not restarted";
    EXPECT_FLOAT_EQ(front->darkTimerFade, fade);
    EXPECT_FLOAT_EQ(sound->musicTargetVolume, 0.15f) << "but the music dims again";
    EXPECT_EQ(dimmingPlays(), 1) << "and the dimming sound plays again";
}

TEST_F(Foreground, WithTheGameCameraOffDarknessLeavesTheMusicAlone) {
    front->startLevel();
    gameCamera->setEnabled(false);
    // Neither value is one that darkness sets when it starts or ends, so any change to the music
    // would be noticed.
    sound->setMusicVolume(0.6f, 0.05f);
    platform::nullAudio()->clearPlays();
    front->setDarkness(true);
    EXPECT_FLOAT_EQ(front->darkTimer, 8);
    EXPECT_TRUE(shown(front->shadow2));
    EXPECT_FALSE(shown(front->shadow));
    // Switching off swaps the two shadows back at once: no update runs between this call and the
    // checks.
    front->setDarkness(false);
    EXPECT_FALSE(shown(front->shadow2));
    EXPECT_TRUE(shown(front->shadow));
    EXPECT_FLOAT_EQ(sound->musicTargetVolume, 0.6f);
    EXPECT_FLOAT_EQ(sound->musicVolumeStep, 0.05f);
    EXPECT_EQ(dimmingPlays(), 0);
}

TEST_F(Foreground, RunStartOverlayLoadingAndSwitchingOff) {
    front->setDarkness(true);
    // 80 steps are past the 63 of the fade-in but far from the end of the 8 s, so startLevel has
    // to break off a darkness at full strength.
    steps(80);
    front->startLevel();
    EXPECT_FLOAT_EQ(front->darkTimer, -1);
    EXPECT_FLOAT_EQ(front->darkTimerFade, -1);
    EXPECT_FLOAT_EQ(front->darkValue, 0);
    EXPECT_FLOAT_EQ(front->oldDarkValue, 0);
    EXPECT_FALSE(shown(front->shadow2));
    EXPECT_TRUE(shown(front->shadow));
    // With the timer and the fade both at -1 the update has to stay idle. A leftover fade would
    // bring the second shadow back during these steps.
    steps(10);
    EXPECT_FALSE(shown(front->shadow2)) << "nothing fades after the reset";

    // A blend other than zero is set first, so that the zero found afterwards must come from
    // loadShadow2.
    front->shadow2->getComponent<platform::MeshRenderer>()->material->setFloat("_Blend", 0.7f);
    front->loadShadow2();
    EXPECT_TRUE(shown(front->shadow2));
    EXPECT_FLOAT_EQ(blend(), 0) << "a loaded overlay leaves the picture unchanged";
    front->unloadShadow2();
    EXPECT_FALSE(shown(front->shadow2));
    front->setEnabled(false);
    EXPECT_FALSE(front->enabled());
    front->setEnabled(true);
    EXPECT_TRUE(front->enabled());
}

TEST(ForegroundMath, SmoothValueIsSmoothstep) {
    // The expected values follow 3x² - 2x³: for 0.25 that is 0.1875 - 0.03125 = 0.15625. The curve
    // is symmetric about the middle, so 0.75 gives 1 - 0.15625 = 0.84375.
    const float cases[][2] = {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}};
    for (const auto& c : cases) EXPECT_NEAR(game::foreground::smoothValue(c[0]), c[1], 1e-6f) << c[0];
}

TEST(ForegroundLookup, NoLiveInstanceLogsAndGivesNothing) {
    // The reset comes first so that no foreground from an earlier test is still alive, and the
    // capture must begin before the lookup that writes the message.
    platform::App::instance().reset();
    platform::Log::beginCapture();
    EXPECT_EQ(game::foreground::getInstance(), nullptr);
    EXPECT_TRUE(platform::Log::capturedContains("foreground"));
    platform::Log::endCapture();
}

}  // namespace
}  // namespace scenerytest
