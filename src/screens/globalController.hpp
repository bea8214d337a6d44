#pragma once
// Switches between the game and the menu set-ups: enables exactly one of the
// four cameras, pauses or resumes the course and starts runs.
#include "platform/Component.hpp"

namespace platform {
class Camera;
}

namespace game {

class globalController : public platform::Component {
public:
    ~globalController() override;
    static globalController* getInstance();

    platform::Camera* gameCamera = nullptr;
    platform::Camera* mainMenuCamera = nullptr;
    platform::Camera* storeMenuCamera = nullptr;
    platform::Camera* scoreMenuCamera = nullptr;
    bool alreadyShownInstructions = false;

    /// Into the game: game camera on, course resumed, a new run, music.
    void toGame();
    void onApplicationPause(bool goingToBackground) override;

protected:
    void start() override;

private:
    void enableOnly(platform::Camera* cam);
    static inline globalController* _instance = nullptr;
};

}  // namespace game
