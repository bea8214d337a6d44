#pragma once
// One pool of pre-made course objects: the scene objects tagged with the
// pool's name, in scene order. Free objects wait in a first-in first-out
// queue; taken ones are live (shown) or hidden (just enabled, or above or
// below the view). All lists are index arrays kept compact by shifting, so
// nothing is allocated after construction. A pool holds objects of one kind.
#include <cassert>
#include <string>
#include <type_traits>
#include <vector>

#include "course/bObject.hpp"
#include "course/collectionType.hpp"

namespace platform {
class Scene;
}

namespace course {

class objectCollection {
public:
    objectCollection() = default;
    /// Collects and disables the scene's objects tagged with the pool's name.
    objectCollection(collectionType t, platform::Scene& scene);

    int getArrayLength() const { return allObjectsLength; }
    /// Takes the front free object into the hidden list without asking it.
    bool addObject();
    /// Takes the front free object for a part, if it accepts it; it stays hidden and disabled.
    bool addObject(const abstractPart& inPart);
    /// Takes an object, enables it for the part at the course position, and hides it
    /// until the next show pass.
    bool addObject(const abstractPart& inPart, platform::Vec2 inGlobalPos);
    void removeObject(int index);
    void removeObject(bObject* inBObject);
    void removeObjectFromInvisible(int index);
    void hideObject(int index);
    void showObject(int index);
    void reset();
    /// Hides live objects above or below the view, then shows hidden ones back in it.
    void hideOrShowObjectsBelowOrAboveCamera();
    /// Releases live, then hidden, objects that have left the view to the left.
    void removeObjectsOutOfCamera();
    bObject* getCurrentObject(int index) const { return objects[currentObjects[index]]; }
    /// The index-th live object as the pool's kind T (T is that kind or a base
    /// of it). Each pool holds one kind, checked when it is collected, so the
    /// per-frame walks need no cast that asks.
    template <class T>
    T* currentAs(int index) const {
        static_assert(std::is_base_of_v<bObject, T>);
        bObject* obj = getCurrentObject(index);
        assert(dynamic_cast<T*>(obj) != nullptr);
        return static_cast<T*>(obj);
    }
    bObject* getInvisibleObject(int index) const { return objects[invisibleObjects[index]]; }
    std::string toString() const { return "objectCollection: " + typeName; }

    collectionType type = blocks_A;
    std::string typeName;
    std::vector<bObject*> objects;
    int allObjectsLength = 0;
    int waitingObjectsLength = 0;
    std::vector<int> waitingObjects;
    std::vector<int> currentObjects;
    std::vector<int> invisibleObjects;
    int currentObjectsLength = 0;
    int invisibleObjectsLength = 0;
    bObject* lastAddedObject = nullptr;

private:
    std::string ranOutLine_;
    bool take(const abstractPart* inPart);
    void release(int objectIndex);
    void traceRelease(int objectIndex) const;
};

}  // namespace course
