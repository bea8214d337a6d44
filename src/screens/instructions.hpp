#pragma once
// The help screen: a panel with signs that show how to play and a play
// button, hanging in front of the game camera. The screen flow shows it at
// once over the frozen course before the first run; closing it (play, or the
// back key) resumes the course and starts the music, or hands back to the
// pause menu when that opened it.
//
// It lays itself out from the game camera's values at its creation, after the
// camera's own; its frame step runs only while shown. One live instance, reached
// through getInstance().
#include <array>
#include <memory>

#include "platform/Component.hpp"
#include "screens/droppingPanel.hpp"
#include "screens/screenStatus.hpp"
#include "sprites/buttonBounds.hpp"

namespace platform {
class GameObject;
class Mesh;
}  // namespace platform

namespace game {

class movie;

class instructions : public platform::Component {
public:
    static constexpr float kStep = 0.016f;
    static constexpr float kAppearEnd = 0.27f;

    ~instructions() override;
    static instructions* getInstance();
    /// The same without the error line (scenes without a help screen).
    static instructions* findInstance();

    std::shared_ptr<platform::Mesh> shadowMesh;
    platform::GameObject* shadow = nullptr;  ///< shows shadowMesh behind the panel
    movie* bg = nullptr;
    movie* play_sprite = nullptr;
    buttonBounds play_bounds;
    std::array<movie*, 4> signs{};
    instructionsStatus status = instructionsStatus::gone;
    droppingPanel panel;  ///< its depth and its drop-in and slide-away curves
    float animT = 0;
    bool calledFromPause = false;

    void appear(bool inCalledFromPause);
    void appearImmediately(bool inCalledFromPause);
    void exit();
    void setMenuState(bool offOn);
    /// Takes over the vertices, texture coordinates and triangles of a mesh for the shadow.
    void copyShadow(const platform::Mesh& inShadowMesh);

    void update() override;

protected:
    void awake() override;

private:
    void buildPlayBounds();
    void takeFrameShadow();
    void placePanel(float y);
    static inline instructions* _instance = nullptr;
};

}  // namespace game
