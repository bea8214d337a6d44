// The cloud layers: first build, re-placing clouds that left the view, the
// two layer variants and showing / hiding the top clouds.
#include <algorithm>
#include <cmath>

#include "platform/Mesh.hpp"
#include "player/player.hpp"
#include "sceneryFixture.hpp"

namespace scenerytest {
namespace {

/// Where one cloud stands: its depth, height and the projected x it was placed at.
struct Placed {
    float z, y, projectedX;
    float halfRight;  ///< half the image's extent right of its pivot
};

/// Recovers a cloud's placement from its corners; the texture coordinates tell
/// which image it shows.
Placed placedOf(const game::clouds& layer, const game::cameraFollow& cam, int i) {
    const auto& v = layer.vertices;
    const game::packerSpriteDef* def = nullptr;
    // The first and last corners' texture coordinates are compared exactly, so a cloud must carry
    // a definition's values unchanged to be recognised. These two opposite corners fix the image's
    // whole rectangle.
    for (const auto& d : layer.cloudDefinitions)
        if (d.uvs[0] == layer.uv[size_t(i) * 4] && d.uvs[3] == layer.uv[size_t(i) * 4 + 3]) def = &d;
    EXPECT_NE(def, nullptr) << "cloud " << i << " shows no known image";
    // EXPECT_NE records the failure but does not leave the function, so this return keeps the null
    // definition from being read below. The caller then gets an all-zero placement.
    if (!def) return {};
    const float z = v[size_t(i) * 4].z;
    // A cloud's size grows with its distance from the camera's starting depth, so the same factor
    // has to be rebuilt from z before the corner offset can be taken off to find the pivot.
    const float s = (z - cam.startZ) * cam.heightFactor * 0.5f * game::clouds::kCloudScale;
    const float px = v[size_t(i) * 4].x - def->positions[0].x * s;
    const float py = v[size_t(i) * 4].y - def->positions[0].y * s;
    // Undoes the perspective spread around the camera's x. With the camera at x 0, heightFactor
    // 0.5 and a cloud 4 units beyond startZ, the divisor is 2, so a pivot at x 6 has the projected
    // x 3.
    const float projected = cam.pos.x + (px - cam.pos.x) / (cam.heightFactor * (z - cam.startZ));
    return {z, py, projected, def->positions[1].x * 0.5f};
}

TEST_F(SceneryScene, FirstBuildOfEachLayerVariant) {
    struct Case {
        const char* what;
        game::clouds* layer;
        float zLo, zHi, spacing;
    };
    const float quarterView = (cam->rightX - cam->leftX) / 4;
    const Case cases[] = {
        {"clouds", cloudLayer, 3, 5.5f, quarterView},
        {"top clouds", topLayer, 3, 5.5f, quarterView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.layer, nullptr);
        for (const auto& d : c.layer->cloudDefinitions) EXPECT_FALSE(d.isPlaceholder) << d.nameForDebug;
        c.layer->setState(true);
        c.layer->startLevel();
        // startLevel switches the top layer off, so it is switched on again here before lateUpdate
        // builds the clouds.
        c.layer->setState(true);
        c.layer->lateUpdate();
        ASSERT_TRUE(c.layer->firstBuildDone);
        EXPECT_FLOAT_EQ(c.layer->projectedAverageDistance, c.spacing);
        // The spacing is added before each comparison, so cloud 0 is expected a quarter of the
        // view in from the left edge and cloud 3 on the right edge itself.
        float expectedX = cam->leftX;
        for (int i = 0; i < 4; ++i) {
            const Placed p = placedOf(*c.layer, *cam, i);
            expectedX += c.spacing;
            EXPECT_NEAR(p.projectedX, expectedX, 1e-3f) << "cloud " << i;
            EXPECT_GE(p.z, c.zLo);
            EXPECT_LE(p.z, c.zHi);
            // Corner 3 is a right-hand corner of the quad, so rightPoints holds the world x of the
            // cloud's right side at its own depth, not a projected x.
            EXPECT_FLOAT_EQ(c.layer->rightPoints[size_t(i)], c.layer->vertices[size_t(i) * 4 + 3].x);
        }
        EXPECT_NEAR(c.layer->mostRightCloud, expectedX, 1e-3f);
        const auto& mesh = *c.layer->mesh;
        ASSERT_EQ(mesh.vertices().size(), 16u);
        EXPECT_TRUE(std::equal(mesh.vertices().begin(), mesh.vertices().end(), c.layer->vertices.begin()));
        // Each cloud is two triangles over its own four corners. The second cloud repeats the
        // first one's pattern with 4 added to every index: 0, 2, 1 becomes 4, 6, 5.
        const uint16_t firstTwo[12] = {0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5};
        ASSERT_EQ(mesh.triangles().size(), 24u);
        EXPECT_TRUE(std::equal(std::begin(firstTwo), std::end(firstTwo), mesh.triangles().begin()));
    }
}

TEST_F(SceneryScene, HeightsOfEachLayer) {
    // Clouds alternate high and low; seen from the resting camera every one is
    // whole below the top 20 % of the screen (the frame and the HUD) and above the
    // middle less a tenth of the height.
    cloudLayer->positionCounter = 0;
    // This is half the view's height at z = 0 seen from startZ, used as the camera's height. At
    // that depth the bottom of the resting view therefore lies at y 0.
    const float restY = -cam->startZ * cam->heightFactor;
    float lowestCentre = 1, highestCentre = -1;
    for (int i = 0; i < 40; ++i) {
        // Four slots are reused for forty placements, so each cloud has to be measured before its
        // slot comes round again.
        cloudLayer->randomlyPlaceCloud(i % 4, cam->rightX + float(i));
        const auto* v = &cloudLayer->vertices[size_t(i % 4) * 4];
        const float half = (v[0].z - cam->startZ) * cam->heightFactor;  // the view's half height there
        // Heights are turned into screen units at the cloud's own depth, where -1 is the bottom of
        // the view, 0 the camera's height and 1 the top. Clouds at different depths can then share
        // the same limits.
        const float top = (v[2].y - restY) / half, bottom = (v[0].y - restY) / half;
        EXPECT_LE(top, 0.8f) << "cloud " << i << " reaches under the top frame";
        EXPECT_GE(bottom, -0.2f) << "cloud " << i << " hangs into the course";
        const float centre = (top + bottom) / 2;
        (i % 2 == 0 ? highestCentre : lowestCentre) = centre;
        // Even clouds are the high ones because positionCounter was reset to 0. An odd i completes
        // a pair, so both centres have been set by the time they are compared.
        if (i % 2 == 1) {
            EXPECT_LT(lowestCentre, highestCentre) << "a low cloud above the high one before it";
        }
    }
    // Top clouds' bottoms never below 10, whatever the camera's height; above the view's top when it is higher.
    for (float camY : {0.0f, 1.0f, 6.0f, 9.0f, 14.0f}) {
        moveCamera(0, camY);
        for (int i = 0; i < 30; ++i) {
            topLayer->randomlyPlaceCloud(i % 4, 2);
            const Placed p = placedOf(*topLayer, *cam, i % 4);
            const float m = std::max(camY + (p.z - cam->posZ) * cam->heightFactor, 10.0f);
            const float bottom = topLayer->vertices[size_t(i % 4) * 4].y;
            EXPECT_GE(bottom, 10 - 1e-3f) << "camera y " << camY;
            EXPECT_GE(bottom, m - 1e-3f);
            // With half a view height of 4 at the cloud's depth, camera y 0 gives m = 10 and a
            // bottom allowed from 10 to 12.5. Camera y 14 gives m = 18, which leaves the bottom no
            // room but 18.
            EXPECT_LE(bottom, std::max(m, 12.5f) + 1e-3f);
        }
    }
}

TEST_F(SceneryScene, PlacementKeepsNewCloudsRightOfTheView) {
    auto& rider = App::instance().scene()->createObject("rider").addComponent<game::player>();  // record only
    cloudLayer->player = &rider;
    struct Case {
        const char* what;
        game::clouds* layer;
        bool built, cannonShot;
        float offset;  // asked-for projected x, from the view's right edge
        bool movedToTheEdge;
    };
    const Case cases[] = {
        {"first build keeps the asked-for x", cloudLayer, false, false, -5, false},
        {"later, left of the edge moves to it", cloudLayer, true, false, -5, true},
        {"later, well right of the edge stays", cloudLayer, true, false, 10, false},
        {"a cannon shot puts clouds at the edge", cloudLayer, false, true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is set by hand, so the placement rule for a finished layer can be tried without
        // running a build first.
        c.layer->firstBuildDone = c.built;
        rider.cannonShootMode = c.cannonShot;
        const float asked = cam->rightX + c.offset;
        const float used = c.layer->randomlyPlaceCloud(2, asked);
        const Placed p = placedOf(*c.layer, *cam, 2);
        EXPECT_NEAR(p.projectedX, used, 1e-3f);
        // A moved cloud stands half its right extent beyond the view's edge. With rightX 2 and
        // halfRight 0.3, a request for -3 is answered with 2.3, and rightEnd becomes 2.9.
        EXPECT_NEAR(used, c.movedToTheEdge ? cam->rightX + p.halfRight : asked, 1e-4f);
        EXPECT_NEAR(c.layer->rightEnd, used + 2 * p.halfRight, 1e-4f);
    }
    rider.cannonShootMode = false;
}

TEST_F(SceneryScene, CloudsThatAllLeaveAtOnceComeBackInOrderRightOfTheView) {
    for (game::clouds* layer : {cloudLayer}) {
        layer->startLevel();
        moveCamera(0, 1);
        layer->lateUpdate();
        const uint32_t built = layer->mesh->version();
        layer->lateUpdate();
        EXPECT_EQ(layer->mesh->version(), built) << "nothing left the view: the mesh stays untouched";

        moveCamera(400, 1);  // every cloud is now far left of the view
        layer->lateUpdate();
        EXPECT_NE(layer->mesh->version(), built);
        // Starts far to the left so that the spacing check cannot fail for cloud 0, which has no
        // cloud before it.
        float previous = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const Placed p = placedOf(*layer, *cam, i);
            EXPECT_GE(p.projectedX, cam->rightX - 1e-3f) << "cloud " << i;
            EXPECT_GE(p.projectedX, previous + layer->projectedAverageDistance - 1e-3f) << "cloud " << i;
            // The view's left edge is taken at the cloud's depth with the current posZ. A right
            // side behind this edge would mean that the cloud was put back already out of view.
            const float leftEdgeAtDepth = cam->pos.x - cam->ratio * ((p.z - cam->posZ) * cam->heightFactor);
            EXPECT_GE(layer->rightPoints[size_t(i)], leftEdgeAtDepth);
            previous = p.projectedX;
        }
    }
}

TEST_F(SceneryScene, TopCloudsHideAtRunStartAndShowOnRequest) {
    struct Case {
        game::clouds* layer;
        bool enabledAfterStart;
    };
    for (const Case& c : {Case{topLayer, false}, Case{cloudLayer, true}}) {
        c.layer->setState(true);
        // Building first gives startLevel something to clear. On a layer that was never built, the
        // checks of firstBuildDone and rightEnd could pass without any reset.
        c.layer->lateUpdate();
        c.layer->startLevel();
        EXPECT_FALSE(c.layer->firstBuildDone);
        EXPECT_FLOAT_EQ(c.layer->rightEnd, 0);
        EXPECT_EQ(c.layer->enabled(), c.enabledAfterStart);
        EXPECT_EQ(c.layer->gameObject().renderer()->visible(), c.enabledAfterStart);
    }
    // Switching the top clouds leaves the other layers alone.
    topLayer->setState(true);
    EXPECT_TRUE(topLayer->enabled());
    EXPECT_TRUE(topLayer->gameObject().renderer()->visible());
    topLayer->setState(false);
    EXPECT_FALSE(topLayer->enabled());
    EXPECT_FALSE(topLayer->gameObject().renderer()->visible());
    EXPECT_TRUE(cloudLayer->enabled());
}

}  // namespace
}  // namespace scenerytest
