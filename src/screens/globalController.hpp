#pragma once
// Switches between the four set-ups of the main scene (game, title screen,
// store, score menu): enables exactly one of their cameras, pauses or resumes
// the course, starts runs and tells the target screen to show itself. The
// help, pause, game-over and dialog screens stand in front of the running
// game and switch no camera. One live instance, reached through getInstance().
#include <string_view>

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

    /// Into the game: game camera on, course resumed (unless the pause menu is
    /// up), a new run, the music or, the first time, the help screen.
    void toGame();
    void toMainMenu();
    void toStoreMenu();
    void toScoreMenu();
    /// Going to the background during a free-running game opens the pause; a
    /// notice that comes while a screen is still leaving is kept until it has.
    void onApplicationPause(bool goingToBackground) override;
    void update() override;
    void lateUpdate() override;

    /// "game", "main", "store" or "score": whose camera is on.
    std::string_view activeCamera() const;

protected:
    void awake() override;
    void start() override;

private:
    void enableOnly(platform::Camera* cam);
    void pauseCourse();
    /// True while the game runs freely or a screen in front of it is moving.
    bool pauseNoticeApplies() const;
    void openPauseNow();
    /// Tells the video device which screens' art may be drawn next (see screenArt.hpp).
    void updateResidentArt();
    bool pendingPauseNotice_ = false;
    // What the device was last told: -1 nothing yet, 0 released, 1 asked for.
    int titleArt_ = -1, storeArt_ = -1, helpArt_ = -1;
    static inline globalController* _instance = nullptr;
};

}  // namespace game
