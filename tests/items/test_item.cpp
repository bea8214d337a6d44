// Items with the shipped atlas against a player record: which kind a part
// gets (the power-up bag, the heart while hearts are missing), which parts an
// item declines, its drawing, and its collection by reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <string>
#include <vector>

#include "course/partRecords.hpp"
#include "objects/item.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Mesh.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/Random.hpp"
#include "platform/Renderer.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "player/player.hpp"
#include "sprites/atlasFixture.hpp"

namespace {

using course::collectType;
using course::playerStatus;
using game::collectStatus;
using game::item;
using platform::Vec2;

// The contents of a full bag, also used to rotate which power-up counts as the last one shown.
constexpr std::array<collectType, 3> kStatusTypes{collectType::magnet, collectType::copter, collectType::metal};

// Which kind an item takes depends on static state shared by all items: the bag, the position in
// it and the last power-up shown. SetUp() puts that state back to a known start, so tests do not
// depend on the order they run in.
class Items : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setQuiet(true);
        platform::Screen::set(1136, 640, 326);
        platform::Resources::setAssetDir(BALL_ASSET_DIR);
        platform::Time::reset();
        // A fixed seed makes the shuffles and the random reads of mixed parts repeat from run to
        // run.
        platform::Random::seed(11);
        p = &scene.createObject("player").addComponent<game::player>();  // record only: never stepped
        p->fillBallTables();
        p->setRadius(1, false);
        it = &make();
        // Has to come before the shuffle, which reads it: the first bag of each test therefore
        // never starts with a magnet.
        item::lastStatusTypeCreated = collectType::magnet;
        item::shuffleTypeList();
    }
    void TearDown() override {
        // The asset folder and the quiet log are process-wide, so both go back to their defaults.
        platform::Resources::setAssetDir({});
        platform::Log::setQuiet(false);
    }

    // The renderer is added first so that the item finds one on its object. ensureCreated() runs
    // the creation right away, as no test here awakens the scene.
    item& make() {
        auto& obj = scene.createObject("item");
        obj.addComponent<platform::MeshRenderer>();
        auto& i = obj.addComponent<item>();
        i.ensureCreated();
        return i;
    }

    const course::itemPart& part(std::vector<collectType> types, Vec2 at = {0, 1}) {
        return parts.emplace_back(at, std::move(types));
    }

    /// The kind the item takes for a part, shown as the pool would show it.
    collectType place(const course::itemPart& part, Vec2 at = {0, 1}) {
        // Each call reads the part anew and may take a power-up from the shared bag, so the number
        // of place() calls matters in the tests that follow the bag.
        it->enable(part, at);
        it->show();
        return it->type();
    }

    platform::Scene scene{"items"};
    // Both pointers are borrowed; the scene owns the objects.
    game::player* p = nullptr;
    item* it = nullptr;
    // A list, because part() hands out references that have to stay valid while more parts are
    // added. A vector would move its elements as it grows.
    std::list<course::itemPart> parts;
};

TEST_F(Items, EveryKindHasItsAnimationAndRadiusFromTheAtlas) {
    for (int t = 0; t < course::collectTypeCount; ++t) {
        SCOPED_TRACE(item::itemImageNames[size_t(t)]);
        const auto& defs = item::defs[size_t(t)];
        ASSERT_EQ(int(defs.size()), item::imageCounts[size_t(t)]);
        // A placeholder here would mean that the shipped atlas lacks a frame the kind tables count
        // on.
        for (const auto& d : defs) EXPECT_FALSE(d.isPlaceholder) << d.nameForDebug;
        EXPECT_GT(item::radien[size_t(t)], 0.1f);
        // The first frame alone sets the size of a kind: its radius also serves as both half
        // sizes, so the box is square.
        EXPECT_EQ(item::radien[size_t(t)], defs[0].radius);
        EXPECT_EQ(item::halfSizes[size_t(t)], Vec2(defs[0].radius, defs[0].radius));
        // The course finds an item part's left point from the same radius.
        EXPECT_EQ(course::partSizes::itemRadius[t], item::radien[size_t(t)]);
    }
}

TEST_F(Items, FramesAreThePrefixAndANumberFromZeroAndAKindWithoutAnyIsAnError) {
    // The kind tables are read once; read them again from a staged atlas, and
    // once more from the shipped one afterwards.
    struct reread {
        reread() {
            for (auto& d : item::defs) d.clear();
        }
        // This object is declared before the atlas scope and so is destroyed after it. The staged
        // atlas is gone by then, and the tables are filled from the shipped one for the tests that
        // follow.
        ~reread() {
            for (auto& d : item::defs) d.clear();
            item::createStaticValues();
        }
    } again;
    fixture::scope atlas;
    std::vector<fixture::image> images;
    // All images share one rectangle, since only their names and their number matter here.
    auto add = [&](const std::string& name) { images.push_back({name, 0, 0, 32, 32}); };
    // Three magnet frames; a name that only shares the prefix and one past a gap are no frames.
    for (const char* n : {"item_magnet0", "item_magnet1", "item_magnet2", "item_magnet_glow", "item_magnet4"}) add(n);
    // No heart frames at all; one frame of every other kind.
    for (const char* n : {"item_copter0", "item_metal0", "item_bigcoins0", "item_coins0", "item_giantcoins0"}) add(n);
    fixture::addAtlas(std::string(game::itemAtlasName), 256, 256, images);
    item::createStaticValues();

    struct Case {
        collectType kind;
        size_t frames;
        bool standIn;
    };
    const Case cases[] = {
        {collectType::magnet, 3, false},
        {collectType::copter, 1, false},
        {collectType::heart, 1, true},
        {collectType::giantCoin, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(item::itemImageNames[size_t(c.kind)]);
        const auto& defs = item::defs[size_t(c.kind)];
        ASSERT_EQ(defs.size(), c.frames);
        EXPECT_EQ(defs[0].isPlaceholder, c.standIn);
        for (const auto& d : defs) EXPECT_EQ(d.isPlaceholder, c.standIn) << d.nameForDebug;
    }
    int errors = 0;
    // Adds up every error in the captured log, so an unrelated one would fail the test too.
    for (const auto& line : platform::Log::captured()) errors += line.isError;
    EXPECT_TRUE(platform::Log::capturedContains("no frames item_heart0")) << "names the kind's prefix";
    EXPECT_EQ(errors, 2) << "the kind's own line and the stand-in's missing image";
}

TEST_F(Items, ANewBagHoldsTheThreePowerUpsAndNeverStartsWithTheLastShown) {
    std::array<int, 3> firsts{};
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        platform::Random::seed(seed);
        // Each power-up is the last shown for 20 of the 60 seeds, which leaves it 40 bags that it
        // may lead.
        const collectType last = kStatusTypes[seed % 3];
        item::lastStatusTypeCreated = last;
        item::shuffleTypeList();
        // A copy, because sorting would destroy the order that the count of leaders below still
        // reads.
        auto bag = item::shuffledTypeList;
        EXPECT_EQ(item::nextTypeIndex, 0);
        EXPECT_NE(bag[0], last) << "seed " << seed;
        std::sort(bag.begin(), bag.end());
        EXPECT_EQ(bag, (std::array<collectType, 3>{collectType::magnet, collectType::copter, collectType::metal}));
        // The kind's value is the index, so this needs the three power-ups to be 0, 1 and 2.
        ++firsts[size_t(item::shuffledTypeList[0])];
    }
    // Shuffled: every power-up leads some bags.
    for (int n : firsts) EXPECT_GT(n, 0);
}

TEST_F(Items, PowerUpRequestsAtFullHealthTakeTheBagInOrder) {
    // The part says magnet, but at full health that is a request for whatever power-up the bag
    // holds next.
    const auto& request = part({collectType::magnet});
    collectType previous = item::lastStatusTypeCreated;
    for (int round = 0; round < 20; ++round) {
        std::array<collectType, 3> got{};
        for (int k = 0; k < 3; ++k) {
            got[size_t(k)] = place(request);
            // The list is read after the item was placed, so a used-up bag has to stay until the
            // next request. The new one arrives with the first draw of the following round.
            EXPECT_EQ(got[size_t(k)], item::shuffledTypeList[size_t(k)]) << "round " << round;
            EXPECT_EQ(item::lastStatusTypeCreated, got[size_t(k)]);
            EXPECT_EQ(it->spriteScale, item::spriteScaleDefault);
        }
        EXPECT_NE(got[0], previous) << "round " << round << ": never the same power-up twice in a row";
        // Saved before the sort, which would lose track of the power-up that came last.
        previous = got[2];
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::array<collectType, 3>{collectType::magnet, collectType::copter, collectType::metal}));
    }
}

TEST_F(Items, APowerUpRequestGivesAHeartWhileHeartsAreMissing) {
    const auto& request = part({collectType::magnet});
    // Leaves the position at 1, so an advance or a fresh bag during the heart requests would show.
    place(request);  // one taken from the bag
    const auto bag = item::shuffledTypeList;
    const collectType lastShown = item::lastStatusTypeCreated;
    for (int health : {2, 1}) {
        p->health = health;
        EXPECT_EQ(place(request), collectType::heart) << health;
        EXPECT_EQ(item::nextTypeIndex, 1) << "the bag is not advanced";
        EXPECT_EQ(item::shuffledTypeList, bag);
        EXPECT_EQ(item::lastStatusTypeCreated, lastShown);
    }
    p->health = 3;
    // Back at full health the bag goes on where it stopped: the hearts in between cost no
    // power-up.
    EXPECT_EQ(place(request), bag[1]);
}

TEST_F(Items, TheMetalRiderAlternatesCopterAndMagnet) {
    // For this player type a request bypasses the bag, whose order and position must stay
    // untouched. Metal is never handed out. SetUp() recorded magnet as the last power-up, and the
    // sequence starts with copter.
    p->type = game::playerType::playerC;
    const auto& request = part({collectType::magnet});
    const auto bag = item::shuffledTypeList;
    for (collectType want : {collectType::copter, collectType::magnet, collectType::copter, collectType::magnet})
        EXPECT_EQ(place(request), want);
    EXPECT_EQ(item::shuffledTypeList, bag);
    EXPECT_EQ(item::nextTypeIndex, 0);
}

TEST_F(Items, OnlyAReadOfMagnetIsARequestOtherwiseTheFirstListedKind) {
    struct Case {
        std::vector<collectType> types;
        collectType plain;  ///< what a read that is not a request gives
    };
    const Case cases[] = {
        {{collectType::coin, collectType::magnet}, collectType::coin},
        {{collectType::magnet, collectType::coin}, collectType::magnet},
        {{collectType::giantCoin, collectType::heart}, collectType::giantCoin},
    };
    // A two-kind part is read at random, so about 200 of 400 reads should land on the magnet. The
    // bounds below ask for more than 160 on each side, which leaves room for chance.
    constexpr int kReads = 400;
    for (const Case& c : cases) {
        const auto& mixed = part(c.types);
        int plain = 0, requests = 0;
        for (int i = 0; i < kReads; ++i) {
            const int indexBefore = item::nextTypeIndex;
            const collectType got = place(mixed);
            // The position is the only reliable sign of a request. In the second case a plain read
            // gives a magnet too, and so can the bag. One draw from a bag of three cannot end at
            // the position it started from, even across a refill.
            if (item::nextTypeIndex != indexBefore) {  // the bag was drawn from
                ++requests;
                EXPECT_TRUE(got == collectType::magnet || got == collectType::copter || got == collectType::metal);
            } else {
                ++plain;
                EXPECT_EQ(got, c.plain);
            }
        }
        const bool hasMagnet = std::find(c.types.begin(), c.types.end(), collectType::magnet) != c.types.end();
        if (hasMagnet) {
            EXPECT_GT(requests, kReads * 4 / 10);
            EXPECT_GT(plain, kReads * 4 / 10);
        } else {
            EXPECT_EQ(requests, 0);
        }
    }
}

TEST_F(Items, PowerUpsTheBallCannotUseNowAreDeclined) {
    struct Case {
        const char* what;
        collectType type;
        bool metalPower;
        playerStatus status;
        bool added;
    };
    // Two rules meet here. In any status but normal, every power-up is declined, a request
    // included. Metal power by itself blocks only the metal item, so the metal rider can still get
    // a copter. Hearts and coins are accepted in each of the states tried.
    const Case cases[] = {
        {"metal while metal power", collectType::metal, true, playerStatus::normal, false},
        {"metal without it", collectType::metal, false, playerStatus::normal, true},
        {"copter in magnet status", collectType::copter, false, playerStatus::magnet, false},
        {"request in copter status", collectType::magnet, false, playerStatus::copter, false},
        {"metal in metal status", collectType::metal, true, playerStatus::metal, false},
        {"copter of the metal rider", collectType::copter, true, playerStatus::normal, true},
        {"heart in a status", collectType::heart, false, playerStatus::magnet, true},
        {"giant coin in metal status", collectType::giantCoin, true, playerStatus::metal, true},
    };
    for (const Case& c : cases) {
        p->powerUp.metalPower = c.metalPower;
        p->status = c.status;
        EXPECT_EQ(it->checkIfShallBeAdded(part({c.type})), c.added) << c.what;
    }
    // The player is still in metal status from the last case, so a part that is no item passes
    // even when power-ups would not.
    EXPECT_TRUE(it->checkIfShallBeAdded(course::blockPart({0, 0}, 0))) << "not an item part";
}

TEST_F(Items, PlacedOnItsBoxAndDrawnAtItsScaleFrameByFrame) {
    // Out of reach of any item placed here, so Evaluate() only advances the picture.
    const Vec2 far{100, 100};
    // Magnet is absent because a magnet part is a request, and the kind shown would come from the
    // bag.
    for (collectType t : {collectType::copter, collectType::metal, collectType::heart, collectType::bigCoin,
                          collectType::coin, collectType::giantCoin}) {
        SCOPED_TRACE(int(t));
        const Vec2 at{3, 1.5f};
        EXPECT_EQ(place(part({t}), at), t);
        const float r = item::radien[size_t(t)];
        EXPECT_EQ(it->radius, r);
        EXPECT_FLOAT_EQ(it->leftX, at.x - r);
        EXPECT_FLOAT_EQ(it->rightX, at.x + r);
        // The box is a little taller than the picture, by 0.002 at the top and at the bottom, but
        // exactly as wide.
        EXPECT_FLOAT_EQ(it->topY, at.y + r + 0.002f);
        EXPECT_FLOAT_EQ(it->botY, at.y - r - 0.002f);
        const float scale = t == collectType::giantCoin ? 1.4f : 0.7f;
        EXPECT_EQ(it->spriteScale, scale);
        EXPECT_TRUE(it->gameObject().renderer()->visible());
        // Shown: the first step drew image 1; one image per step, round the loop.
        const int n = item::imageCounts[size_t(t)];
        // One step more than there are images, so the wrap is covered: with 4 images the order is
        // 1, 2, 3, 0, 1. With a single image the remainder keeps it at 0.
        for (int step = 0; step <= n; ++step) {
            const int image = (1 + step) % n;
            ASSERT_EQ(it->currentImage, image);
            const auto& d = item::defs[size_t(t)][size_t(image)];
            const auto& v = it->mesh->vertices();
            for (size_t m = 0; m < 4; ++m) {
                // The scale is in the vertices themselves, not in the transform, so the atlas
                // positions have to be multiplied before they can match.
                EXPECT_FLOAT_EQ(v[m].x, d.positions[m].x * scale);
                EXPECT_FLOAT_EQ(v[m].y, d.positions[m].y * scale);
                EXPECT_EQ(it->mesh->uvs()[m], d.uvs[m]);
            }
            it->Evaluate(far, 0.225f, false, false, p);
        }
        EXPECT_EQ(it->obj.status, collectStatus::there);
    }
}

TEST_F(Items, CollectedWithinReachTheMagnetPullsOnlyCoins) {
    struct Case {
        const char* what;
        collectType type;
        float gap;  ///< distance between the centres beyond the item's radius
        bool magnet;
        bool flies;
    };
    constexpr float kReach = 0.225f;
    // Reach is measured from the item's edge, as the gap excludes its radius. The pairs bracket
    // two limits: 0.225 for the ball itself, and 1.5 for the magnet, where 1.49 is caught and 1.51
    // is not. Only coin and big coin feel the magnet; the giant coin does not.
    const Case cases[] = {
        {"heart just within reach", collectType::heart, kReach - 0.01f, false, true},
        {"heart just out of reach", collectType::heart, kReach + 0.01f, false, false},
        {"big coin within the magnet's reach", collectType::bigCoin, 1.49f, true, true},
        {"coin within the magnet's reach", collectType::coin, 1.49f, true, true},
        {"coin there without the magnet", collectType::coin, 1.49f, false, false},
        {"heart there with the magnet", collectType::heart, 1.49f, true, false},
        {"giant coin there with the magnet", collectType::giantCoin, 1.49f, true, false},
        {"big coin beyond the magnet", collectType::bigCoin, 1.51f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 at{0, 1};
        // Placing the item again also revives it, since a collected case leaves it gone.
        place(part({c.type}), at);
        // The ball is straight to the right at the same height, so the distance between the
        // centres is exactly radius plus gap.
        const Vec2 ball{at.x + item::radien[size_t(c.type)] + c.gap, at.y};
        const collectStatus first = it->Evaluate(ball, kReach, c.magnet, false, p);
        if (!c.flies) {
            EXPECT_EQ(first, collectStatus::there);
            continue;
        }
        EXPECT_EQ(first, collectStatus::startedTeleporting);
        int steps = 1;
        collectStatus s = first;
        // The flight takes several calls, and the cap ends the loop if the item never arrives.
        while (s != collectStatus::justCollected && steps < 200) {
            s = it->Evaluate(ball, kReach, c.magnet, false, p);
            ++steps;
        }
        ASSERT_EQ(s, collectStatus::justCollected);
        EXPECT_FALSE(it->enabled()) << "it vanishes at once";
        EXPECT_FALSE(it->gameObject().renderer()->visible());
        // The arrival is reported by a single call; the next one already says gone, so a caller
        // that reacts to justCollected acts once.
        EXPECT_EQ(it->Evaluate(ball, kReach, c.magnet, false, p), collectStatus::gone);
    }
}

TEST_F(Items, ACollectedItemReachesThePlayer) {
    struct Case {
        collectType type;
        int health;
        int healthAfter;
        int coins;
    };
    // A heart adds one but stops at 3, so at full health it is used up without effect.
    const Case cases[] = {
        {collectType::heart, 1, 2, 0},    {collectType::heart, 2, 3, 0},       {collectType::heart, 3, 3, 0},
        {collectType::bigCoin, 3, 3, 50}, {collectType::giantCoin, 3, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        p->health = c.health;
        // The player keeps its coins from case to case, so only the difference is compared.
        const int coins = p->run.runCoins;
        const Vec2 at{0, 1};
        place(part({c.type}), at);
        // The ball sits on the item's centre, so the first call already starts the flight.
        for (int i = 0; i < 20 && it->obj.status != collectStatus::gone; ++i) it->Evaluate(at, 0.225f, false, false, p);
        EXPECT_EQ(it->obj.status, collectStatus::gone);
        EXPECT_EQ(p->health, c.healthAfter);
        EXPECT_EQ(p->run.runCoins - coins, c.coins);
    }
}

TEST_F(Items, MetalPowerBeginsWhenTheMetalItemStartsToFly) {
    const Vec2 at{0, 1};
    place(part({collectType::metal}), at);
    // Cleared so that the check below can only see what the start of the flight sets.
    p->powerUp.metalPower = false;
    ASSERT_EQ(it->Evaluate(at, 0.225f, false, false, p), collectStatus::startedTeleporting);
    // Power comes at the start of the flight and status at its end. In between, the power alone
    // already makes checkIfShallBeAdded() decline another metal item, although the status is still
    // normal.
    EXPECT_TRUE(p->powerUp.metalPower);
    EXPECT_EQ(p->status, playerStatus::normal) << "the status comes on arrival";
    while (it->obj.status != collectStatus::justCollected) it->Evaluate(at, 0.225f, false, false, p);
    EXPECT_EQ(p->status, playerStatus::metal);
    // The status begins with its full time on arrival, so the flight does not use any of it up.
    EXPECT_EQ(p->powerUp.statusTime, game::player::statusMaxTime);
    EXPECT_TRUE(p->powerUp.metalPower);
}

}  // namespace
