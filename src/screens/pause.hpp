#pragma once
// The pause screen: a panel that drops in front of the frozen game, hanging in
// front of the game camera, with four buttons (resume, home, help, sound on/off),
// and the dark overlay that dims the game behind it (the game-over screen dims
// with it too).
//
// It lays itself out from the game camera's values at its creation, as the help
// screen does. The input controller opens it (appear) and closes it; the screen
// flow shows it at once when the game goes to the background during a run
// (appearImmediately). Its frame step runs only while it is shown. One live
// instance, reached through getInstance().
#include <array>
#include <memory>

#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "screens/droppingPanel.hpp"
#include "sprites/buttonBounds.hpp"

namespace platform {
class GameObject;
class Mesh;
}  // namespace platform

namespace game {

class movie;

enum class pauseStatus : int32_t { gone = 0, here = 1, appearing = 2, disappearing = 3 };

class pause : public platform::Component {
public:
    static constexpr float kStep = 0.016f;
    /// The appear curve's last key: both animations run this long.
    static constexpr float kAppearEnd = 0.27f;
    /// How bright the game behind stays while the pause is up.
    static constexpr float kDarkness = 0.35f;

    ~pause() override;
    static pause* getInstance();

    std::shared_ptr<platform::Mesh> darkMesh;
    platform::GameObject* dark = nullptr;  ///< the overlay's object, in front of the camera
    movie* play_sprite = nullptr;
    movie* music_sprite = nullptr;
    movie* question_sprite = nullptr;
    movie* home_sprite = nullptr;
    buttonBounds play_bounds, music_bounds, question_bounds, home_bounds;
    /// Clip ids of "pause_music" and "pause_music_grey" in the sound button's library.
    std::array<int32_t, 2> musicButtonsMovieIds{-1, -1};
    pauseStatus status = pauseStatus::gone;
    droppingPanel panel;  ///< its depth and its drop-in and slide-away curves
    platform::AnimationCurve appearAnim_darkAlpha, disappearAnim_darkAlpha;
    float animT = 0;

    /// Drops the panel in (with its sound).
    void appear();
    /// Shows the panel in place, fully dimmed, without sound.
    void appearImmediately();
    void setMenuState(bool offOn);
    /// The overlay's four vertex colours become (darkness, darkness, darkness, 1); it is shown.
    void setDarkness(float darkness);
    void exit(bool inShowInstructionsOnExit);

    void update() override;

protected:
    void awake() override;

private:
    void placePanel(float y);
    void buildBounds();
    void leave();
    void goHome();
    void toggleSound();
    static inline pause* _instance = nullptr;
};

}  // namespace game
