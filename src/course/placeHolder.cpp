/*
 * Holds the parts of laid pieces until the camera reaches them, then passes them to the object
 * pools. A slot index moves from the free stack to the pending list in addObject() and back in
 * removeObject(), so the two lengths add up to the capacity once removeAllObjects() or reset() has
 * run.
 */
#include "course/placeHolder.hpp"

#include "course/objectCollection.hpp"
#include "platform/Build.hpp"
#include "platform/Log.hpp"
#include "platform/Trace.hpp"

namespace course {

PlaceHolderCollection::PlaceHolderCollection(int capacity)
    : objects(static_cast<size_t>(capacity > 0 ? capacity : 0)),
      allObjectsLength(capacity > 0 ? capacity : 0),
      waitingObjects(objects.size(), 0),
      currentObjects(objects.size(), 0),
      isDebugBuild(platform::Build::isDev()),
      markers(objects.size(), 0.0f) {}

void PlaceHolderCollection::reset() {
    removeAllObjects();
    rightestSetX = 0;
}

void PlaceHolderCollection::removeAllObjects() {
    currentObjectsLength = 0;
    waitingObjectsLength = allObjectsLength;
    for (int i = 0; i < allObjectsLength; ++i) waitingObjects[i] = i;
}

bool PlaceHolderCollection::addObject(abstractPart& inPart, float inPieceOffset, float leftPointInPieceSpace,
                                      float inPartPositionStretch) {
    if (waitingObjectsLength == 0) {
        platform::Log::debug("ALERT ALERT ALERT!!!! Ran out of placeholders!");
        return false;
    }
    // Taking from the top is cheap and the slot number carries no meaning; the order of the parts
    // is kept by currentObjects alone.
    const int slot = waitingObjects[waitingObjectsLength - 1];
    currentObjects[currentObjectsLength] = slot;
    placeHolder& h = objects[slot];
    lastAddedObject = &h;
    h.part = &inPart;
    // The stretch scales distances within the piece, not its start: x 4 in a piece at 100 with
    // stretch 1.5 lands at 106.
    h.globalLeftPoint = leftPointInPieceSpace * inPartPositionStretch + inPieceOffset;
    h.globalPos = platform::Vec2(inPart.pos.x * inPartPositionStretch + inPieceOffset, inPart.pos.y);
    // Clears what the slot's last user left; the caller sets the real piece after this returns.
    h.parentPieceId = -1;
    if (isDebugBuild) h.parentPieceName.clear();
    inPart.piecesPositionStretch = inPartPositionStretch;
    ++currentObjectsLength;
    --waitingObjectsLength;
    return true;
}

void PlaceHolderCollection::removeObject(int index) {
    waitingObjects[waitingObjectsLength++] = currentObjects[index];
    for (int i = index; i + 1 < currentObjectsLength; ++i) currentObjects[i] = currentObjects[i + 1];
    --currentObjectsLength;
}

void PlaceHolderCollection::removeObjectsOfType(collectionType inCollectionType) {
    // Backwards, so a removal does not move the entries still to be looked at.
    for (int i = currentObjectsLength - 1; i >= 0; --i)
        if (objects[currentObjects[i]].part->collectionType == inCollectionType) removeObject(i);
}

void PlaceHolderCollection::convertIfWeCan(objectCollection* pools, const courseCamera& cam) {
    // Walks backwards because removeObject() shifts the later entries, which have already been
    // looked at.
    for (int i = currentObjectsLength - 1; i >= 0; --i) {
        placeHolder& h = objects[currentObjects[i]];
        if (!h.isInCamera(cam)) continue;
        objectCollection& pool = pools[h.part->collectionType];
        if (pool.addObject(*h.part, h.globalPos)) {
            // lastAddedObject is the object just taken, valid for this purpose only after
            // addObject() returned true.
            bObject* made = pool.lastAddedObject;
            // Tracks the furthest right edge handed out so far. removeAllObjects() keeps it, so
            // laying can resume from there after the pending parts are dropped.
            if (made->rightX > rightestSetX) rightestSetX = made->rightX;
            made->parentPieceId = h.parentPieceId;
            if (isDebugBuild) made->parentPieceName = h.parentPieceName;
            if (platform::Trace::enabled())
                platform::Trace::event(
                    "convert",
                    {{"pool", pool.typeName}, {"x", h.globalPos.x}, {"y", h.globalPos.y}, {"piece", h.parentPieceId}});
        }
        removeObject(i);
    }
}

void PlaceHolderCollection::drawIt() {
    markersLength = 0;
    if (!isDebugBuild) return;
    for (int i = 0; i < currentObjectsLength; ++i) {
        const placeHolder& h = objects[currentObjects[i]];
        // markers has one entry per slot, so the pending parts always fit.
        if (h.parentPieceName.find("airPiece") != std::string::npos) markers[markersLength++] = h.globalLeftPoint;
    }
}

}  // namespace course
