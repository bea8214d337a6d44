#pragma once
// A simple bot for soak runs, benchmarks and fixed-seed traces (--autoplay): it
// holds the jump area when the ground ahead ends or a wall rises, and jumps
// again in the air when there is nothing to land on.
//
// The main scene adds it when the app's options ask for it. It finds the player
// and the course once, at creation, and while it lives it is the app's input
// hook: at the start of every step it adds its touches to that step's events.
#include <cstdint>

#include "platform/Component.hpp"

namespace platform {
struct FrameEvents;
}
namespace course {
class sceneController;
}

namespace game {

class player;

class autoPlayer : public platform::Component {
public:
    ~autoPlayer() override;
    /// Adds this step's bot touches to `events` (nothing without a player and course).
    void play(platform::FrameEvents& events);

protected:
    void awake() override;

private:
    game::player* player_ = nullptr;
    course::sceneController* course_ = nullptr;
    int holdLeft_ = 0;  ///< frames the jump area is still held
    bool down_ = false;
    bool releasedSinceJump_ = true;
};

}  // namespace game
