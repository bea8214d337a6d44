// What the course adds to each --trace line.
#include <nlohmann/json.hpp>

#include "course/sceneController.hpp"
#include "platform/App.hpp"
#include "platform/Trace.hpp"

namespace course {
namespace {

// The box is written as left, bottom, right, top. The object's own state goes in last, so it can
// add to the common fields already present.
nlohmann::json objectEntry(const objectCollection& pool, const bObject& o, bool shown) {
    nlohmann::json e = {{"pool", pool.typeName},
                        {"pos", {o.pos.x, o.pos.y}},
                        {"box", {o.leftX, o.botY, o.rightX, o.topY}},
                        {"shown", shown},
                        {"piece", o.parentPieceId}};
    o.traceState(e);
    return e;
}

}  // namespace

// The providers capture this controller and read its fields at each call, so they must not be
// called once it is gone.
void sceneController::installTrace() {
    platform::Trace::setProvider("course", [this] {
        return nlohmann::json{{"front", currentRightPoint},
                              {"airFront", currentRightPointAir},
                              {"pending", placeHolderCollection.currentObjectsLength},
                              {"paused", pause_bool}};
    });
    if (!platform::App::instance().options().traceObjects) return;
    platform::Trace::setProvider("objects", [this] {
        nlohmann::json all = nlohmann::json::array();
        // Goes pool by pool, current objects before invisible ones, so an entry's place in the
        // array can change when an object is shown or released.
        for (const auto& pool : collectionsArray) {
            for (int i = 0; i < pool.currentObjectsLength; ++i)
                all.push_back(objectEntry(pool, *pool.getCurrentObject(i), true));
            for (int i = 0; i < pool.invisibleObjectsLength; ++i)
                all.push_back(objectEntry(pool, *pool.getInvisibleObject(i), false));
        }
        return all;
    });
}

}  // namespace course
