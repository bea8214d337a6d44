#pragma once
// Turns the frame's touches into the jump signal the player reads, and the
// top-left corner and the back key into pause requests.
#include <cstdint>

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

    void doPause();
    void update() override;

    /// The pause menu's part of doPause, installed by the pause menu when it
    /// exists: returns true when it handled the request.
    static inline bool (*pauseMenuToggle)() = nullptr;

protected:
    void awake() override;
    void start() override;

private:
    static inline inputController* _instance = nullptr;
    int64_t lastPauseRequestFrame_ = -10;
};

}  // namespace game
