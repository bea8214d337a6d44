#pragma once
// Stands in for the game-over screen until it exists: once a run has ended it
// waits a moment and starts a new run, so the game plays on endlessly.
#include "platform/Component.hpp"

namespace game {

class gameOverStandIn : public platform::Component {
public:
    /// Frames between the end of a run and the next run start (1.5 s).
    static constexpr int kWaitFrames = 90;
    void update() override;

private:
    int waited_ = 0;
};

}  // namespace game
