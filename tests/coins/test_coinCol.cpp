// A coin collection laid out from its level part or a cannon's shot, drawn as
// one mesh, and collected against the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "course/courseLinks.hpp"
#include "course/partRecords.hpp"
#include "objects/coinCol.hpp"
#include "objects/coinLayout.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace {

using game::coinCol;
using game::collectStatus;
using game::collectType;
using platform::Vec2;

// The layout pass runs one bobbing step, which moves a coin by at most 0.002.
constexpr float kBob = 0.0021f;

struct recorder final : game::collector {
    std::vector<collectType> got;
    void collectItem(collectType t) override { got.push_back(t); }
};

/// A straight line of shots, 10 units per second to the right from (0, 1).
struct straightCannon final : course::courseCannon {
    float whenHits(float) const override { return 0; }
    Vec2 getShootPos(float t) const override { return {10 * t, 1 + t}; }
    Vec2 reviveHitPosition(Vec2, float) const override { return {}; }  // not asked here
};

class CoinCollection : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        platform::Time::reset();
        auto& obj = scene.createObject("coins");
        renderer = &obj.addComponent<platform::MeshRenderer>();
        col = &obj.addComponent<coinCol>();
        col->ensureCreated();
        coinCol::currentImage = 0;
    }
    void TearDown() override { platform::Resources::setAssetDir({}); }

    /// A level part starting at piece x 1, laid at course position `at`.
    course::coinColPart part(std::vector<Vec2> further, int count, int big, bool simple = false) {
        const int cv = static_cast<int>(further.size()) + 1;
        return course::coinColPart({1, 0.5f}, std::move(further), cv, count, big, true, simple);
    }

    const platform::Mesh& mesh() const { return *renderer->mesh; }
    /// The coin's position relative to the collection, read back from its quad.
    Vec2 quadCentre(int slot) const {
        const auto& v = mesh().vertices();
        const size_t i = static_cast<size_t>(slot) * 4;
        const auto& d = coinCol::defs[col->collectObjs[size_t(slot)].type == collectType::coin ? 0 : 25];
        const Vec2 drawnCentre = (d.positions[0] + d.positions[3]) * 0.25f;  // half size
        return Vec2{(v[i].x + v[i + 3].x) * 0.5f, (v[i].y + v[i + 3].y) * 0.5f} - drawnCentre;
    }

    platform::Scene scene{"coins"};
    platform::MeshRenderer* renderer = nullptr;
    coinCol* col = nullptr;
    recorder got;
};

TEST_F(CoinCollection, SharedImagesAndRadiiFromTheItemAtlas) {
    ASSERT_EQ(coinCol::defs.size(), 50u);
    for (const auto& d : coinCol::defs) EXPECT_FALSE(d.isPlaceholder) << d.nameForDebug;
    EXPECT_NE(coinCol::defs[0].nameForDebug.find("item_coins0"), std::string::npos);
    EXPECT_NE(coinCol::defs[49].nameForDebug.find("item_bigcoins24"), std::string::npos);
    const float coin = coinCol::radien[int(collectType::coin)];
    EXPECT_FLOAT_EQ(coin, coinCol::defs[0].radius * 0.35f);
    EXPECT_FLOAT_EQ(coinCol::radien[int(collectType::bigCoin)], coinCol::defs[25].radius * 0.35f);
    EXPECT_GT(coin, 0.02f);
    EXPECT_EQ(coinCol::getAverageRadius(), coin);
    EXPECT_EQ(course::partSizes::averageCoinRadius, coin);  // the part's left point uses it
    // One mesh with a quad per slot.
    EXPECT_EQ(renderer->mesh, col->mesh);
    EXPECT_EQ(mesh().vertices().size(), 44u);
    EXPECT_EQ(mesh().triangles().size(), 66u);
    const std::vector<uint16_t> first(mesh().triangles().begin() + 6, mesh().triangles().begin() + 12);
    EXPECT_EQ(first, (std::vector<uint16_t>{4, 6, 5, 6, 7, 5}));
}

TEST_F(CoinCollection, IncrementWrapsTheSharedSpin) {
    coinCol::currentImage = 23;
    coinCol::increment();
    EXPECT_EQ(coinCol::currentImage, 24);
    coinCol::increment();
    EXPECT_EQ(coinCol::currentImage, 0);
}

TEST_F(CoinCollection, ARowFromItsPartWithTheBigCoinInTheMiddle) {
    // Piece x 1..5 at height 0.5, stretched by 1.5, placed at (10, 2).
    auto p = part({{5, 0.5f}}, 5, 1);
    p.piecesPositionStretch = 1.5f;
    col->enable(p, {10, 2});
    const Vec2 end{16, 2};
    EXPECT_EQ(col->count, 5);
    EXPECT_EQ(col->transformPos, Vec2(13, 2));
    EXPECT_EQ(col->transform().position().x, 13);
    // Gaps 1, 2, 2, 1 out of 6.
    const float expectedX[] = {10, 11, 13, 15, 16};
    for (int j = 0; j < 5; ++j) {
        const auto& c = col->collectObjs[size_t(j)];
        EXPECT_NEAR(c.pos().x, expectedX[j], 1e-5f) << j;
        EXPECT_NEAR(c.pos().y, 2, kBob) << j;
        EXPECT_EQ(c.type, j == 2 ? collectType::bigCoin : collectType::coin) << j;
        EXPECT_EQ(c.radius, coinCol::radien[int(c.type)]);
        EXPECT_EQ(c.status, collectStatus::there);
        // The quad is centred on the coin, relative to the collection.
        EXPECT_NEAR(quadCentre(j).x, c.pos().x - 13, 1e-4f);
    }
    EXPECT_EQ(col->tangs[0], end);
    const float r = coinCol::radien[int(collectType::coin)], big = coinCol::radien[int(collectType::bigCoin)];
    EXPECT_FLOAT_EQ(col->leftX, 10 - r);
    EXPECT_FLOAT_EQ(col->rightX, 16 + r);
    EXPECT_NEAR(col->topY, 2 + big + 0.002f, 1e-5f);  // from the curve, before the first bob
    EXPECT_NEAR(col->botY, 2 - big - 0.002f, 1e-5f);
    // Unused slots are parked below the origin; the big coin uses the big images.
    for (int m = 20; m < 44; ++m) EXPECT_EQ(mesh().vertices()[size_t(m)], platform::Vec3(0, -1, 0)) << m;
    EXPECT_EQ(mesh().uvs()[8], coinCol::defs[25].uvs[0]);
    EXPECT_EQ(mesh().uvs()[0], coinCol::defs[0].uvs[0]);
    // Drawn at half the image size.
    const auto& v = mesh().vertices();
    EXPECT_NEAR(v[3].x - v[0].x, (coinCol::defs[0].positions[3].x - coinCol::defs[0].positions[0].x) * 0.5f, 1e-5f);
    EXPECT_GT(v[3].x - v[0].x, 0.05f);
}

TEST_F(CoinCollection, ArcsFollowTheirControlPoints) {
    // A level arc over a gap: evenly spaced in x, on the cubic in y.
    auto p = part({{2, 1.5f}, {4, 1.5f}, {5, 0.5f}}, 5, 0);
    col->enable(p, {0, 0});
    game::coinCurve curve;
    curve.start = {0, 0};
    curve.tangs = {Vec2{1, 1}, Vec2{3, 1}, Vec2{4, 0}, Vec2{0, 0}};
    curve.cvCount = 4;
    for (int j = 0; j < 5; ++j) {
        const Vec2 c = col->collectObjs[size_t(j)].pos();
        EXPECT_NEAR(c.x, j * 1.0f, 1e-5f);
        EXPECT_NEAR(c.y, curve.at(j / 4.0f).y, kBob);
    }
    EXPECT_GT(col->topY, 0.75f);  // the top of the arc, not its ends
}

TEST_F(CoinCollection, ReusedFromThePoolItIsLaidOutAfresh) {
    col->enable(part({{5, 0.5f}}, 11, 2), {0, 0});
    for (int j = 0; j < 11; ++j) EXPECT_EQ(col->collectObjs[size_t(j)].type, collectType::bigCoin);
    // Collect everything, then take it again for a shorter row.
    for (int i = 0; i < 30; ++i) col->Evaluate({2, 0}, 10, 10, false, false, &got);
    EXPECT_EQ(col->coinsLeft(), 0);
    col->disable();
    col->enable(part({{3, 0.5f}}, 3, 0, true), {0, 0});
    EXPECT_EQ(col->count, 3);
    EXPECT_EQ(col->coinsLeft(), 3);
    const float expectedX[] = {0, 2 / 3.0f, 4 / 3.0f};  // simple spacing: the end gets none
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(col->collectObjs[size_t(j)].type, collectType::coin);
        EXPECT_FLOAT_EQ(col->collectObjs[size_t(j)].scale, 1);
        EXPECT_NEAR(col->collectObjs[size_t(j)].pos().x, expectedX[j], 1e-5f);
    }
    for (int m = 12; m < 44; ++m) EXPECT_EQ(mesh().vertices()[size_t(m)], platform::Vec3(0, -1, 0)) << m;
}

TEST_F(CoinCollection, CollectedCoinsAreReportedOnceAndVanish) {
    col->enable(part({{3, 0.5f}}, 3, 1), {0, 0});  // coins at x 0, 2/3 and 2 (big one in the middle)
    got.got.clear();
    // The ball sits on the first coin: five steps of flight at most.
    for (int i = 0; i < 8; ++i) col->Evaluate({0, 0}, 0.15f, 0.225f, false, false, &got);
    ASSERT_EQ(got.got, std::vector<collectType>{collectType::coin});
    EXPECT_EQ(col->collectObjs[0].status, collectStatus::gone);
    for (int m = 1; m < 4; ++m) EXPECT_EQ(mesh().vertices()[size_t(m)], mesh().vertices()[0]) << "drawn as a point";
    // Out of plain reach; the magnet's reach takes the rest.
    for (int i = 0; i < 10; ++i) col->Evaluate({4 / 3.0f, 0}, 0.15f, 0.225f, false, false, &got);
    EXPECT_EQ(got.got.size(), 1u);
    for (int i = 0; i < 60; ++i) col->Evaluate({4 / 3.0f, 0}, 0.15f, 1.5f, true, false, &got);
    EXPECT_EQ(got.got, (std::vector<collectType>{collectType::coin, collectType::bigCoin, collectType::coin}));
    EXPECT_EQ(col->coinsLeft(), 0);
}

TEST_F(CoinCollection, ADeadPlayerCollectsNothingNew) {
    col->enable(part({{3, 0.5f}}, 3, 0), {0, 0});
    got.got.clear();
    for (int i = 0; i < 20; ++i) col->Evaluate({0, 0}, 0.15f, 5, false, true, &got);
    EXPECT_TRUE(got.got.empty());
    EXPECT_EQ(col->coinsLeft(), 3);
}

TEST_F(CoinCollection, LayingOutAtTheOriginCollectsNothing) {
    // A row through (0, 0): the layout pass must not pull the first coin.
    col->enable(part({{3, 0}}, 3, 0), {0, 0});
    EXPECT_TRUE(got.got.empty());
    EXPECT_EQ(col->coinsLeft(), 3);
}

TEST_F(CoinCollection, DisableCollapsesEveryQuad) {
    col->enable(part({{3, 0.5f}}, 4, 0), {5, 1});
    col->disable();
    EXPECT_FALSE(col->enabled());
    EXPECT_FALSE(renderer->visible());
    for (const auto& v : mesh().vertices()) EXPECT_EQ(v, platform::Vec3(0, 0, 0));
}

TEST_F(CoinCollection, ACannonTrailOfElevenEndsInABigCoin) {
    straightCannon cannon;
    col->enable(cannon);
    ASSERT_EQ(col->count, 11);
    for (int j = 0; j < 11; ++j) {
        const auto& c = col->collectObjs[size_t(j)];
        const Vec2 shot = cannon.getShootPos(0.1f + 0.035f * float(j + 1));
        EXPECT_FLOAT_EQ(c.pos().x, shot.x) << j;
        EXPECT_NEAR(c.pos().y, shot.y, kBob) << j;
        EXPECT_EQ(c.type, j == 10 ? collectType::bigCoin : collectType::coin);
    }
    const Vec2 first = col->collectObjs[0].pos(), last = col->collectObjs[10].pos();
    EXPECT_NEAR(col->transformPos.x, (first.x + last.x) * 0.5f, 1e-5f);
    EXPECT_NEAR(col->transformPos.y, (first.y + last.y) * 0.5f, kBob);
    const float r = coinCol::radien[int(collectType::coin)], big = coinCol::radien[int(collectType::bigCoin)];
    EXPECT_FLOAT_EQ(col->leftX, first.x - r);
    EXPECT_FLOAT_EQ(col->rightX, last.x + big);
    EXPECT_NEAR(col->botY, first.y - 1.5f * r - 0.002f, kBob);
    EXPECT_NEAR(col->topY, last.y + big + 0.002f, kBob);
    EXPECT_NEAR(quadCentre(10).x, last.x - col->transformPos.x, 1e-4f);
}

}  // namespace
