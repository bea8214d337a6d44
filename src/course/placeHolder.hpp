#pragma once
// The pending-part list: parts of laid pieces wait here, with their course
// position, until their left end comes into view; then the pools turn them
// into live objects. A fixed set of slots: free slots sit on an integer stack,
// pending ones in an integer list kept in the order they were added.
#include <string>
#include <vector>

#include "course/collectionType.hpp"
#include "course/courseLinks.hpp"
#include "course/partRecords.hpp"
#include "platform/Math.hpp"

namespace course {

class objectCollection;

/// One pending part.
struct placeHolder {
    abstractPart* part = nullptr;  ///< shared with the piece
    float globalLeftPoint = 0;     ///< course x of the part's left end
    float globalRightPoint = 0;    ///< unused
    platform::Vec2 globalPos{0, 0};
    std::string parentPieceName;  ///< development builds only
    int parentPieceId = -1;

    /// Left end strictly left of the camera's right edge.
    bool isInCamera(const courseCamera& cam) const { return globalLeftPoint < cam.rightX; }
};

class PlaceHolderCollection {
public:
    PlaceHolderCollection() : PlaceHolderCollection(0) {}
    /// Makes the slots; none is free or pending until reset() or removeAllObjects().
    explicit PlaceHolderCollection(int capacity);

    /// removeAllObjects(), then rightestSetX = 0.
    void reset();
    /// Nothing pending; free stack 0..capacity-1 (so capacity-1 is handed out next).
    void removeAllObjects();
    /// Pends a part placed with its piece starting at `inPieceOffset`; false (logged) when full.
    bool addObject(abstractPart& inPart, float inPieceOffset, float leftPointInPieceSpace, float inPartPositionStretch);
    /// Frees the slot at position `index` of the pending order.
    void removeObject(int index);
    /// Frees every pending part of that pool; the rest keep their order.
    void removeObjectsOfType(collectionType inCollectionType);
    /// Hands pending parts in view to their pools (`pools` indexed by collectionType);
    /// every handed part's slot is freed whether or not its pool took it.
    void convertIfWeCan(objectCollection* pools, const courseCamera& cam);
    /// Development builds: collects the marker x of pending air-piece parts into `markers`.
    void drawIt();

    std::vector<placeHolder> objects;
    int allObjectsLength = 0;
    int waitingObjectsLength = 0;
    std::vector<int> waitingObjects;  ///< free slots; the top is the last entry
    std::vector<int> currentObjects;  ///< pending slots, in the order added
    placeHolder* lastAddedObject = nullptr;
    bool isDebugBuild = false;
    int currentObjectsLength = 0;
    float rightestSetX = 0;

    /// Marker lines (x, from y 0 to 100) gathered by drawIt for a debug renderer.
    std::vector<float> markers;
    int markersLength = 0;
};

}  // namespace course
