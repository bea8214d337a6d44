#pragma once
// Turns the frame's touches into the jump signal the player reads, and the
// top-left corner and the back key into pause requests.
#include "platform/Component.hpp"
#include "player/jumpInput.hpp"
#include "sprites/buttonBounds.hpp"

namespace game {

class inputController : public platform::Component, public jumpInput {
public:
    ~inputController() override;
    static inputController* getInstance();

    buttonBounds button_pause_bounds;
    buttonBounds button_jump_bounds;
    float ratio = 16.0f / 9.0f;

    /// Opens the pause while the game runs freely, closes it when it is up.
    void doPause();
    void update() override;

protected:
    void awake() override;
    void start() override;

private:
    static inline inputController* _instance = nullptr;
};

}  // namespace game
