// Object pools: the free queue, the live and hidden lists, the show and release passes.
#include <gtest/gtest.h>

#include "course/objectCollection.hpp"
#include "courseStandIns.hpp"
#include "platform/Log.hpp"

using namespace course;
using coursetest::testObject;

namespace {
// Holds a pool of four one-unit objects. An object moves from the free queue to the hidden list on
// an add, then between hidden and live in the show pass, and back to the queue on release.
struct poolFixture : ::testing::Test {
    platform::Scene scene{"pools"};
    coursetest::standInCamera* cam = nullptr;
    objectCollection pool;
    airCubePart part{{0, 0}};

    void SetUp() override {
        cam = &scene.createObject("camera").addComponent<coursetest::standInCamera>();
        coursetest::addPoolObjects(scene, airCubes, 4);
        coursetest::addPoolObjects(scene, items, 1);  // other tags stay out
        scene.awakeAll();
        pool = objectCollection(airCubes, scene);
        pool.reset();
    }
    // The downcast is valid because the pool is filled from addPoolObjects, and it gives the tests
    // the enable and disable counters and the decline switch.
    testObject* obj(int i) { return static_cast<testObject*>(pool.objects[i]); }
    // Takes an object at x and shows it (the course's order: add, then the passes).
    testObject* addShown(float x) {
        EXPECT_TRUE(pool.addObject(part, {x, 0}));
        auto* o = static_cast<testObject*>(pool.lastAddedObject);
        // The pass works on the whole pool, so objects added earlier can also change lists here.
        pool.hideOrShowObjectsBelowOrAboveCamera();
        return o;
    }
};
}  // namespace

// The scene also holds one item, so a length of 4 shows that the pool picks by tag. The number at
// the end of each name proves the order.
TEST_F(poolFixture, FilledFromTaggedObjectsInSceneOrderAndDisabled) {
    EXPECT_EQ(pool.getArrayLength(), 4);
    EXPECT_EQ(pool.typeName, "airCubes");
    EXPECT_EQ(pool.toString(), "objectCollection: airCubes");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(obj(i)->gameObject().name(), "airCubes" + std::to_string(i));
        EXPECT_GE(obj(i)->disables, 1);
        EXPECT_FALSE(obj(i)->enabled());
    }
}

// Objects leave at the front of the queue and come back at the end. After three adds just 3 is
// free; releasing 1 and then 0 puts them behind it. Three more adds leave four live objects, so
// the next one fails.
TEST_F(poolFixture, FreeQueueReusesTheLeastRecentlyReleasedFirst) {
    EXPECT_EQ(addShown(1), obj(0));
    EXPECT_EQ(addShown(2), obj(1));
    EXPECT_EQ(addShown(3), obj(2));
    pool.removeObject(obj(1));
    pool.removeObject(obj(0));
    // Free queue now: 3, 1, 0.
    EXPECT_EQ(addShown(4), obj(3));
    EXPECT_EQ(addShown(5), obj(1));
    EXPECT_EQ(addShown(6), obj(0));
    platform::Log::beginCapture();
    EXPECT_FALSE(pool.addObject(part, {7, 0}));
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("Ran out of airCubes objects!"));
}

TEST_F(poolFixture, NewObjectIsHiddenUntilTheShowPass) {
    ASSERT_TRUE(pool.addObject(part, {2, 0}));
    auto* o = obj(0);
    // One enable together with enabled() being false means the add switched the object on and then
    // off again.
    EXPECT_EQ(o->enables, 1);
    EXPECT_FALSE(o->enabled());
    EXPECT_EQ(pool.invisibleObjectsLength, 1);
    EXPECT_EQ(pool.currentObjectsLength, 0);
    pool.hideOrShowObjectsBelowOrAboveCamera();
    EXPECT_EQ(pool.currentObjectsLength, 1);
    EXPECT_EQ(pool.getCurrentObject(0), o);
    EXPECT_TRUE(o->enabled());
}

// Objects reach 0.5 above and below their centre and the view spans -3 to 3. A centre of 3.5 or
// -3.5 just touches an edge and counts as in view, while -3.6 puts the top at -3.1 and hides the
// object.
TEST_F(poolFixture, ObjectsAboveOrBelowTheViewStayHiddenUntilInView) {
    ASSERT_TRUE(pool.addObject(part, {2, 4}));  // bottom 3.5 above the top 3
    pool.hideOrShowObjectsBelowOrAboveCamera();
    EXPECT_EQ(pool.currentObjectsLength, 0);
    EXPECT_EQ(pool.invisibleObjectsLength, 1);
    obj(0)->place({2, 3.5f});  // bottom exactly at the top: in view
    pool.hideOrShowObjectsBelowOrAboveCamera();
    EXPECT_EQ(pool.currentObjectsLength, 1);
    obj(0)->place({2, -3.5f});  // top exactly at the bottom: still in view
    pool.hideOrShowObjectsBelowOrAboveCamera();
    EXPECT_EQ(pool.currentObjectsLength, 1);
    obj(0)->place({2, -3.6f});
    pool.hideOrShowObjectsBelowOrAboveCamera();
    EXPECT_EQ(pool.currentObjectsLength, 0);
    EXPECT_EQ(pool.getInvisibleObject(0), obj(0));
    EXPECT_FALSE(obj(0)->enabled());
}

// The first two live objects leave in the same pass. The second slides into the first one's index,
// so this catches a loop that skips an entry after a removal.
TEST_F(poolFixture, ReleasePassFreesNeighboursLeavingTogetherAndHiddenOnes) {
    addShown(-3);                                 // right edge -2
    addShown(-2);                                 // right edge -1
    addShown(-1);                                 // right edge 0 = the view's left edge: stays
    ASSERT_TRUE(pool.addObject(part, {-5, 10}));  // hidden, right edge -4
    ASSERT_EQ(pool.currentObjectsLength, 3);
    ASSERT_EQ(pool.invisibleObjectsLength, 1);
    // Taken beforehand because filling and resetting the pool disable objects too; what matters is
    // the one further call made by the release.
    const int disablesOfHidden = obj(3)->disables;
    pool.removeObjectsOutOfCamera();
    EXPECT_EQ(pool.currentObjectsLength, 1);
    EXPECT_EQ(pool.getCurrentObject(0), obj(2));
    EXPECT_EQ(pool.invisibleObjectsLength, 0);
    EXPECT_EQ(obj(3)->disables, disablesOfHidden + 1);
    EXPECT_EQ(pool.waitingObjectsLength, 3);
    // Released in list order: live ones first, then the hidden one.
    EXPECT_EQ(pool.waitingObjects[0], 0);
    EXPECT_EQ(pool.waitingObjects[1], 1);
    EXPECT_EQ(pool.waitingObjects[2], 3);
}

// A declined part must not use up the object: the queue keeps its length and its front, so the
// next part is offered to object 0 again.
TEST_F(poolFixture, DecliningObjectStaysAtTheFrontForTheNextPart) {
    obj(0)->decline = true;
    EXPECT_FALSE(pool.addObject(part, {1, 0}));
    EXPECT_EQ(pool.waitingObjectsLength, 4);
    EXPECT_EQ(pool.waitingObjects[0], 0);
    obj(0)->decline = false;
    EXPECT_TRUE(pool.addObject(part, {1, 0}));
    EXPECT_EQ(pool.lastAddedObject, obj(0));
}

// Hiding index 1 of the live list 0, 1, 2 closes the gap to 0, 2. Showing it again appends it,
// giving 0, 2, 1, so an object does not return to its old place.
TEST_F(poolFixture, HideShowAndResetKeepTheListsConsistent) {
    addShown(1);
    addShown(2);
    addShown(3);
    pool.hideObject(1);  // obj 1 hidden
    EXPECT_EQ(pool.getCurrentObject(0), obj(0));
    EXPECT_EQ(pool.getCurrentObject(1), obj(2));
    pool.showObject(0);
    EXPECT_EQ(pool.getCurrentObject(2), obj(1));
    // An object is in exactly one of the three lists, so their lengths add up to the pool size:
    // here 3 live, 0 hidden and 1 free.
    EXPECT_EQ(pool.currentObjectsLength + pool.invisibleObjectsLength + pool.waitingObjectsLength, 4);

    platform::Log::beginCapture();
    pool.removeObject(obj(3));  // free, not live
    platform::Log::endCapture();
    EXPECT_TRUE(platform::Log::capturedContains("couldn't remove any object because he didn't find one !!! "));

    pool.reset();
    EXPECT_EQ(pool.currentObjectsLength, 0);
    EXPECT_EQ(pool.invisibleObjectsLength, 0);
    EXPECT_EQ(pool.waitingObjectsLength, 4);
    // reset rebuilds the queue in object order, whatever order the objects were in before.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pool.waitingObjects[i], i);
    EXPECT_FALSE(obj(0)->enabled());
}
