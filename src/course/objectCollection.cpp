/*
 * Moves the indices of a fixed set of scene objects between three lists: waiting, live and hidden.
 * take() carries an index from the front of the waiting list to the hidden one, the show and hide
 * passes carry it between hidden and live, and release() puts it at the back of the waiting list.
 * After reset() an index sits in exactly one list between calls, so the three lengths add up to
 * allObjectsLength and no list outgrows its array. The constructor leaves the waiting length at 0,
 * so reset() has to run before anything can be taken.
 */
#include "course/objectCollection.hpp"

#include <typeinfo>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Trace.hpp"

namespace course {
namespace {
// Removes position `at` from a compact list of `length` entries, keeping order.
void closeGap(std::vector<int>& list, int& length, int at) {
    // Copies from left to right, so an entry is read before it is overwritten: closing position 1
    // of 5, 7, 9 gives 5, 9.
    for (int i = at; i + 1 < length; ++i) list[i] = list[i + 1];
    --length;
}
}  // namespace

objectCollection::objectCollection(collectionType t, platform::Scene& scene)
    : type(t), typeName(collectionTypeName(t)), ranOutLine_("Ran out of " + typeName + " objects!") {
    for (platform::GameObject* go : scene.findWithTag(typeName)) {
        auto* obj = go->getComponent<bObject>();
        if (!obj) {
            platform::Log::error("object " + go->name() + " is tagged " + typeName + " but has no course object");
            continue;
        }
        // The first accepted object sets the kind; currentAs() relies on this check for its
        // static_cast.
        if (!objects.empty() && typeid(*obj) != typeid(*objects.front())) {
            platform::Log::error("object " + go->name() + " is not of the kind of the other " + typeName + " objects");
            continue;
        }
        objects.push_back(obj);
        obj->disable();
    }
    allObjectsLength = static_cast<int>(objects.size());
    waitingObjects.assign(objects.size(), 0);
    currentObjects.assign(objects.size(), 0);
    invisibleObjects.assign(objects.size(), 0);
}

bool objectCollection::take(const abstractPart* inPart) {
    if (waitingObjectsLength == 0) {
        platform::Log::debug(ranOutLine_);  // made once: the frame step must not allocate
        return false;
    }
    int candidate = waitingObjects[0];
    // A refusal leaves the candidate at the front, so the next call asks the same object again.
    if (inPart && !objects[candidate]->checkIfShallBeAdded(*inPart)) return false;
    closeGap(waitingObjects, waitingObjectsLength, 0);
    invisibleObjects[invisibleObjectsLength++] = candidate;
    lastAddedObject = objects[candidate];
    return true;
}

bool objectCollection::addObject() { return take(nullptr); }
bool objectCollection::addObject(const abstractPart& inPart) { return take(&inPart); }

bool objectCollection::addObject(const abstractPart& inPart, platform::Vec2 inGlobalPos) {
    if (!take(&inPart)) return false;
    lastAddedObject->enable(inPart, inGlobalPos);
    // enable() has set the object up for the part; disabling it again matches its place in the
    // hidden list until showObject() moves it to the live one.
    lastAddedObject->disable();
    return true;
}

// Only appends to the waiting list; the caller must close the gap in the list the index came from,
// or the object would be in two lists.
void objectCollection::release(int objectIndex) {
    // Every way back to the free queue is traced: out of view, collected, or
    // an object releasing itself (a monster at the end of its explosion).
    traceRelease(objectIndex);
    objects[objectIndex]->disable();
    waitingObjects[waitingObjectsLength++] = objectIndex;
}

void objectCollection::traceRelease(int objectIndex) const {
    if (!platform::Trace::enabled()) return;
    const bObject* o = objects[objectIndex];
    platform::Trace::event("release", {{"pool", typeName}, {"x", o->pos.x}, {"piece", o->parentPieceId}});
}

void objectCollection::removeObject(int index) {
    int obj = currentObjects[index];
    release(obj);
    closeGap(currentObjects, currentObjectsLength, index);
}

// Searches the live list only, so a hidden object is not found and just causes the log line.
void objectCollection::removeObject(bObject* inBObject) {
    for (int i = 0; i < currentObjectsLength; ++i)
        if (objects[currentObjects[i]] == inBObject) {
            removeObject(i);
            return;
        }
    platform::Log::debug("couldn't remove any object because he didn't find one !!! ");
}

void objectCollection::removeObjectFromInvisible(int index) {
    int obj = invisibleObjects[index];
    release(obj);
    closeGap(invisibleObjects, invisibleObjectsLength, index);
}

void objectCollection::hideObject(int index) {
    // The index is read first because closeGap() overwrites this position.
    int obj = currentObjects[index];
    objects[obj]->disable();
    invisibleObjects[invisibleObjectsLength++] = obj;
    closeGap(currentObjects, currentObjectsLength, index);
}

void objectCollection::showObject(int index) {
    int obj = invisibleObjects[index];
    currentObjects[currentObjectsLength++] = obj;
    objects[obj]->show();
    closeGap(invisibleObjects, invisibleObjectsLength, index);
}

void objectCollection::reset() {
    // Only live objects need disabling here, as hiding has already disabled the others.
    for (int i = 0; i < currentObjectsLength; ++i) objects[currentObjects[i]]->disable();
    currentObjectsLength = 0;
    invisibleObjectsLength = 0;
    waitingObjectsLength = allObjectsLength;
    // Refills the queue in scene order, whatever order the objects were released in.
    for (int i = 0; i < allObjectsLength; ++i) waitingObjects[i] = i;
}

void objectCollection::hideOrShowObjectsBelowOrAboveCamera() {
    // Lists shrink as entries move; stay on the same position after a move so
    // each object is tested once.
    for (int i = 0; i < currentObjectsLength;) {
        if (objects[currentObjects[i]]->isBelowOrAboveCamera())
            hideObject(i);
        else
            ++i;
    }
    // Objects hidden by the loop above are tested again here and stay hidden as long as the camera
    // test gives the same answer.
    for (int i = 0; i < invisibleObjectsLength;) {
        if (!objects[invisibleObjects[i]]->isBelowOrAboveCamera())
            showObject(i);
        else
            ++i;
    }
}

void objectCollection::removeObjectsOutOfCamera() {
    for (int i = 0; i < currentObjectsLength;) {
        if (objects[currentObjects[i]]->isOutOfCamera()) {
            // The next entry has moved into position i, so i must not advance after a removal.
            removeObject(i);
        } else {
            ++i;
        }
    }
    for (int i = 0; i < invisibleObjectsLength;) {
        if (objects[invisibleObjects[i]]->isOutOfCamera()) {
            removeObjectFromInvisible(i);
        } else {
            ++i;
        }
    }
}

}  // namespace course
