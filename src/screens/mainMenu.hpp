#pragma once
// The title screen, seen through the main-menu camera: three stacked buttons
// (play, store, scores) meeting at their edges, a credits button, and the
// mascot's eyes that blink now and then. Its frame step runs only while it is
// shown. One live instance, reached through getInstance().
#include "platform/Component.hpp"
#include "screens/spriteButton.hpp"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace game {

class movie;

class mainMenu : public platform::Component {
public:
    static constexpr float kTabletBgScale = 0.8382186f;

    ~mainMenu() override;
    static mainMenu* getInstance();
    /// The same without the error line.
    static mainMenu* findInstance();

    movie* play_sprite = nullptr;
    movie* store_sprite = nullptr;
    movie* score_sprite = nullptr;
    platform::SpriteRenderer* credits_sprite = nullptr;
    spriteButton play_button, store_button, score_button;
    spriteButtonNew credits_button;
    platform::Transform* root = nullptr;
    movie* blink_l = nullptr;
    movie* blink_r = nullptr;
    platform::SpriteRenderer* loadingSprite2 = nullptr;
    platform::SpriteRenderer* bg = nullptr;
    float nextBlinkTime = 5;

    void setMenuState(bool offOn);
    void eyes_completedAnim(movie& m, int);
    void blinkRoutine(movie& blink, float waitTime);
    void update() override;

protected:
    void awake() override;

private:
    void click(const char* name);
    static inline mainMenu* _instance = nullptr;
};

}  // namespace game
