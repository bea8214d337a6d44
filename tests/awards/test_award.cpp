// The award on its own: its arc and fade over age with the built-in curves, a
// scene-supplied fade, the drift with half of the camera's movement, and the
// camera tests that never remove it.
#include <gtest/gtest.h>

#include "course/partRecords.hpp"
#include "objects/award.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "player/cameraFollow.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"

namespace {

using game::award;
using platform::Vec2;

class Awards : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        platform::Time::reset();
        camera = &scene.createObject("camera").addComponent<game::cameraFollow>();  // never stepped
        lib = &scene.createObject("library").addComponent<game::movieLibrary>();
        ASSERT_TRUE(lib->loadFromFile(game::awardLibraryName));
    }
    void TearDown() override {
        platform::Resources::setAssetDir({});
        platform::Log::setQuiet(false);
    }

    award& make(const platform::AnimationCurve* fade = nullptr, float lifetime = 0) {
        auto& obj = scene.createObject("award");
        obj.addComponent<platform::MeshRenderer>();
        auto& m = obj.addComponent<game::movie>();
        m.library = lib;
        auto& a = obj.addComponent<award>();
        a.cameraFollow = camera;
        if (fade) {
            a.transparencyCurve = *fade;
            a.lastTransparencyTime = lifetime;
        }
        a.ensureCreated();
        return a;
    }

    /// One frame step with the camera moving `dx` in it.
    void step(award& a, float dx = 0) {
        camera->lastPos = camera->pos;
        camera->pos.x += dx;
        a.update();
    }

    float alpha(const award& a) const { return a.sprite->colors[0].a; }

    platform::Scene scene{"awards"};
    game::cameraFollow* camera = nullptr;
    game::movieLibrary* lib = nullptr;
    course::awardPart heart{{0, 0}, 1};
    course::awardPart coin{{0, 0}, 0};
};

TEST_F(Awards, RisesToItsTopOpaqueAndFadesBackDownWithinHalfASecond) {
    award& a = make();
    EXPECT_FLOAT_EQ(a.lastTransparencyTime, 0.5f);
    a.enable(heart, {3, 1});
    EXPECT_EQ(a.pos, Vec2(3, 1));
    EXPECT_EQ(a.startPos, Vec2(3, 1));
    EXPECT_FLOAT_EQ(alpha(a), 0) << "starts see-through";
    EXPECT_TRUE(a.sprite->isPlaying);
    EXPECT_EQ(a.sprite->currentPlayMode, game::playMode::repeat);
    EXPECT_EQ(a.sprite->getCurrentClipName(), "award_heart");

    struct Mark {
        int steps;
        float y;  ///< height above the start
        float a;
    };
    // 0.016 per step: step 1 is most of the way into the fade-in (a smooth
    // key), step 2 is past 0.02 s, step 16 is 0.256 s, step 31 is 0.496 s.
    const Mark marks[] = {{1, 0.05f, 0.9f}, {2, 0.10f, 1}, {16, 0.35f, 1}, {31, 0.0f, 0.0f}};
    int done = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.steps);
        for (; done < m.steps; ++done) step(a);
        EXPECT_NEAR(a.pos.y - 1, m.y, 0.02f);
        EXPECT_NEAR(alpha(a), m.a, 0.05f);
        EXPECT_FLOAT_EQ(a.pos.x, 3) << "no drift with the camera still";
    }
    EXPECT_GT(alpha(a), 0) << "still just visible at 0.496 s";
}

TEST_F(Awards, DriftsWithHalfOfTheCamerasMovementAndIsNeverRemovedForBeingOutOfView) {
    award& a = make();
    a.enable(coin, {2, 0.6f});
    EXPECT_EQ(a.sprite->getCurrentClipName(), "award_coin");
    for (int i = 1; i <= 10; ++i) {
        step(a, 0.1f);
        EXPECT_NEAR(a.pos.x, 2 + 0.05f * float(i), 1e-4f);
    }
    // The camera's view far past the award, either side and above.
    camera->leftX = 50;
    camera->rightX = 60;
    camera->botY = 10;
    camera->topY = 15;
    EXPECT_FALSE(a.isOutOfCamera());
    EXPECT_FALSE(a.isBelowOrAboveCamera());
}

TEST_F(Awards, ASceneSuppliedFadeKeepsItsLifetime) {
    const platform::AnimationCurve fade{{0, 1}, {0.3f, 0}};
    award& a = make(&fade, 0.3f);
    EXPECT_FLOAT_EQ(a.lastTransparencyTime, 0.3f);
    EXPECT_EQ(a.transparencyCurve.length(), 2);
    a.enable(heart, {0, 0});
    EXPECT_FLOAT_EQ(alpha(a), 1) << "the scene's curve at age 0";
    EXPECT_EQ(a.yCurve.length(), 3) << "the arc is always built in";
}

}  // namespace
