#pragma once
// The credits panel: the names and a back button. It drops onto the title
// screen when the title screen's credits button is clicked; the title screen
// stays switched off until the panel has left again. Its frame step runs only
// while it is shown. One live instance, reached through getInstance().
#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "screens/screenStatus.hpp"
#include "screens/spriteButton.hpp"

namespace platform {
class SpriteRenderer;
}

namespace game {

class creditsMenu : public platform::Component {
public:
    static constexpr float kStep = 0.016f;
    static constexpr float kAppearEnd = 0.27f;
    static constexpr float kDisappearEnd = 0.2f;

    ~creditsMenu() override;
    static creditsMenu* getInstance();
    /// The same without the error line.
    static creditsMenu* findInstance();

    platform::SpriteRenderer* back_sprite = nullptr;
    platform::SpriteRenderer* names_sprite = nullptr;
    spriteButtonNew back_button;
    creditsMenuStatus status = creditsMenuStatus::gone;
    platform::AnimationCurve appearAnim_y, disappearAnim_y;
    float animT = 0;

    void appear();
    void exitCreditsMenu();
    void setMenuState(bool offOn);
    void update() override;

protected:
    void awake() override;

private:
    void placePanel(float y);
    static inline creditsMenu* _instance = nullptr;
};

}  // namespace game
