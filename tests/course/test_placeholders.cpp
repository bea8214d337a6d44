// The pending-part list: slot order, removals, conversion into the pools.
#include <gtest/gtest.h>

#include <array>

#include "course/objectCollection.hpp"
#include "course/placeHolder.hpp"
#include "courseStandIns.hpp"
#include "platform/Log.hpp"

using namespace course;

namespace {
// currentObjects holds slot numbers into objects, so the pending order can change while the parts
// stay in their slots.
int slotAt(const PlaceHolderCollection& l, int pendingIndex) { return l.currentObjects[pendingIndex]; }

// Sets up pools with three cubes and a single item, so a fourth cube is enough to run a pool dry.
// The list holds eight slots, more than a test here fills.
struct convertFixture : ::testing::Test {
    platform::Scene scene{"pending"};
    coursetest::standInCamera* cam = nullptr;
    std::array<objectCollection, collectionTypeCount> pools;
    PlaceHolderCollection list{8};
    airCubePart cube{{0, 0}};
    itemPart item{{0, 0}, {collectType::coin}};

    void SetUp() override {
        cam = &scene.createObject("camera").addComponent<coursetest::standInCamera>();
        coursetest::addPoolObjects(scene, airCubes, 3);
        coursetest::addPoolObjects(scene, items, 1);
        scene.awakeAll();
        for (int t = 0; t < collectionTypeCount; ++t) {
            // The pools are built after the scene's objects are awake. The array index is the
            // collection type itself, which both pools[airCubes] and the conversion call depend
            // on.
            pools[t] = objectCollection(static_cast<collectionType>(t), scene);
            pools[t].reset();
        }
        list.reset();
    }
};
}  // namespace

// With eight slots the top of the stack is slot 7, so three adds take 7, 6 and 5 and leave five
// waiting.
TEST(PlaceHolders, SlotsComeOffTheTopOfTheFreeStack) {
    PlaceHolderCollection l(8);
    l.reset();
    airCubePart part({1, 2});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(l.addObject(part, 10, 1, 1));
    ASSERT_EQ(l.currentObjectsLength, 3);
    EXPECT_EQ(slotAt(l, 0), 7);
    EXPECT_EQ(slotAt(l, 1), 6);
    EXPECT_EQ(slotAt(l, 2), 5);
    EXPECT_EQ(l.lastAddedObject, &l.objects[5]);
    EXPECT_EQ(l.waitingObjectsLength, 5);

    // Freeing the middle one keeps the order of the others; its slot is handed out next.
    l.removeObject(1);
    ASSERT_EQ(l.currentObjectsLength, 2);
    EXPECT_EQ(slotAt(l, 0), 7);
    EXPECT_EQ(slotAt(l, 1), 5);
    ASSERT_TRUE(l.addObject(part, 10, 1, 1));
    // Slot 6 was put back last, so it is taken before slot 4, which has not been used yet.
    EXPECT_EQ(slotAt(l, 2), 6);
}

// With the piece at 100 and a stretch of 1.5, the left point becomes 100 + 3 × 1.5 = 104.5 and the
// position 100 + 4 × 1.5 = 106. A stretched y would read 2.25 instead of 1.5.
TEST(PlaceHolders, PositionsAreStretchedInXOnly) {
    PlaceHolderCollection l(2);
    l.reset();
    spikesPart spikes({4, 1.5f}, 2, 0);  // left point 3
    ASSERT_TRUE(l.addObject(spikes, 100, spikes.getLeftPoint(), 1.5f));
    const placeHolder& h = *l.lastAddedObject;
    EXPECT_FLOAT_EQ(h.globalLeftPoint, 104.5f);
    EXPECT_FLOAT_EQ(h.globalPos.x, 106);
    EXPECT_FLOAT_EQ(h.globalPos.y, 1.5f);
    // addObject also writes the stretch into the part it was given, so the part carries the factor
    // of its latest placement.
    EXPECT_FLOAT_EQ(spikes.piecesPositionStretch, 1.5f);
}

// With a single slot the second add has to fail by returning false and must leave the first entry
// pending.
TEST(PlaceHolders, FullListRefusesAndLogs) {
    PlaceHolderCollection l(1);
    l.reset();
    airCubePart part({0, 0});
    EXPECT_TRUE(l.addObject(part, 0, 0, 1));
    platform::Log::beginCapture();
    EXPECT_FALSE(l.addObject(part, 0, 0, 1));
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("ALERT ALERT ALERT!!!! Ran out of placeholders!"));
    EXPECT_EQ(l.currentObjectsLength, 1);
}

// Two monsters sit side by side at indices 1 and 2. Removing the first shifts the second into its
// index, so a pass that simply stepped on would miss it. The last entry is a monster too, which
// covers the end of the list.
TEST(PlaceHolders, RemoveObjectsOfTypeTakesNeighboursAndKeepsTheRestInOrder) {
    PlaceHolderCollection l(6);
    l.reset();
    airCubePart cube({0, 0});
    monsterPart monster({0, 0}, {monsterA});
    for (abstractPart* p : std::array<abstractPart*, 5>{&cube, &monster, &monster, &cube, &monster})
        ASSERT_TRUE(l.addObject(*p, 0, 0, 1));
    const int first = slotAt(l, 0), fourth = slotAt(l, 3);
    l.removeObjectsOfType(monsters);
    ASSERT_EQ(l.currentObjectsLength, 2);
    EXPECT_EQ(slotAt(l, 0), first);
    EXPECT_EQ(slotAt(l, 1), fourth);
    EXPECT_EQ(l.waitingObjectsLength, 4);
}

// The two ways of emptying the list differ: removeAllObjects frees the slots but keeps how far the
// course has been built, while reset starts that over from 0.
TEST(PlaceHolders, RemoveAllKeepsTheRightmostXButResetClearsIt) {
    PlaceHolderCollection l(3);
    l.reset();
    airCubePart part({0, 0});
    l.addObject(part, 0, 0, 1);
    l.rightestSetX = 12;
    l.removeAllObjects();
    EXPECT_EQ(l.currentObjectsLength, 0);
    EXPECT_EQ(l.waitingObjectsLength, 3);
    EXPECT_FLOAT_EQ(l.rightestSetX, 12);
    l.reset();
    EXPECT_FLOAT_EQ(l.rightestSetX, 0);
}

// The left end must be strictly less than the camera's right edge. At edge 10 the part at 9.5 goes
// and the one at 10 stays; at 10.01 that one goes too.
TEST_F(convertFixture, OnlyPartsLeftOfTheRightEdgeAreConverted) {
    cam->rightX = 10;
    ASSERT_TRUE(list.addObject(cube, 10, 0, 1));  // left end exactly at the edge
    ASSERT_TRUE(list.addObject(cube, 9.5f, 0, 1));
    list.lastAddedObject->parentPieceId = 42;
    list.convertIfWeCan(pools.data(), *cam);
    EXPECT_EQ(list.currentObjectsLength, 1);
    EXPECT_FLOAT_EQ(list.objects[slotAt(list, 0)].globalLeftPoint, 10);
    // Conversion leaves the new object on the hidden list; a separate pass of the pool is what
    // shows it.
    ASSERT_EQ(pools[airCubes].invisibleObjectsLength, 1);
    bObject* made = pools[airCubes].lastAddedObject;
    EXPECT_FLOAT_EQ(made->pos.x, 9.5f);
    EXPECT_EQ(made->parentPieceId, 42);
    EXPECT_FLOAT_EQ(list.rightestSetX, 10.5f);  // the object's right edge

    cam->rightX = 10.01f;
    list.convertIfWeCan(pools.data(), *cam);
    EXPECT_EQ(list.currentObjectsLength, 0);
    EXPECT_EQ(list.waitingObjectsLength, 8);
    // The second cube starts at 10 and is 1 wide, which moves the mark from 10.5 to 11.
    EXPECT_FLOAT_EQ(list.rightestSetX, 11);
}

TEST_F(convertFixture, RefusedPartsAreDroppedWithoutMovingTheRightmostX) {
    static_cast<coursetest::testObject*>(pools[items].objects[0])->decline = true;
    ASSERT_TRUE(list.addObject(item, 5, 0, 1));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.addObject(cube, 1, 0, 1));  // three cubes in the pool
    platform::Log::beginCapture();
    list.convertIfWeCan(pools.data(), *cam);
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("Ran out of airCubes objects!"));
    EXPECT_EQ(list.currentObjectsLength, 0);
    EXPECT_EQ(list.waitingObjectsLength, 8);
    EXPECT_EQ(pools[items].invisibleObjectsLength, 0);
    EXPECT_EQ(pools[airCubes].invisibleObjectsLength, 3);
    // The cubes at 1 end at 2. The declined item stood at 5, so counting it would have left a
    // larger mark.
    EXPECT_FLOAT_EQ(list.rightestSetX, 2);
}
