/*
 * Tracks the one live instance: getInstance looks it up through platform::findLiveInstance, and
 * the destructor withdraws it.
 */
#include "screens/platformController.hpp"

#include "platform/LiveInstance.hpp"

namespace game {

platformController::~platformController() { platform::forgetLiveInstance(_instance, this); }

platformController* platformController::getInstance() {
    return platform::findLiveInstance(_instance, "platformController");
}

}  // namespace game
