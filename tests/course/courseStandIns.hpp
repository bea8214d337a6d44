#pragma once
// Small stand-ins for the player, the camera follow and the pooled objects, so
// the course can be driven without their real code.
#include <string>

#include "course/bObject.hpp"
#include "course/courseLinks.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace coursetest {

struct standInPlayer : platform::Component, course::coursePlayer {
    int pauses = 0, unPauses = 0;
    void pause() override { ++pauses; }
    void unPause() override { ++unPauses; }
};

struct standInCamera : platform::Component, course::courseCamera {
    standInCamera() {
        leftX = 0;
        rightX = 10;
        botY = -3;
        topY = 3;
    }
};

/// A course object one unit wide and one high, its left edge at the course position.
struct testObject : course::bObject {
    int enables = 0, shows = 0, disables = 0, pauses = 0;
    bool decline = false;
    void enable(const course::abstractPart&, platform::Vec2 at) override {
        ++enables;
        place(at);
    }
    void place(platform::Vec2 at) {
        pos = at;
        leftX = at.x;
        rightX = at.x + 1;
        botY = at.y - 0.5f;
        topY = at.y + 0.5f;
    }
    void show() override {
        ++shows;
        bObject::show();
    }
    void disable() override {
        ++disables;
        bObject::disable();
    }
    void pause() override {
        ++pauses;
        bObject::pause();
    }
    bool checkIfShallBeAdded(const course::abstractPart&) override { return !decline; }
};

/// Adds `n` tagged objects of the pool to the scene; returns the first one's scene index.
inline void addPoolObjects(platform::Scene& s, course::collectionType t, int n) {
    for (int i = 0; i < n; ++i) {
        auto& go = s.createObject(std::string(course::collectionTypeName(t)) + std::to_string(i));
        go.setTag(std::string(course::collectionTypeName(t)));
        go.addComponent<testObject>();
    }
}

}  // namespace coursetest
