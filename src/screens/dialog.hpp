#pragma once
// The one modal message box: a text with yes and no buttons, or one ok button.
// A screen opens it with setupAndShow, naming itself as the parent: the parent's
// frame step is switched off while the box drops in, waits for a button and
// slides away; then the parent is switched back on and only then the callback of
// the pressed button runs, with the event parameter.
//
// It stands on a flat menu camera (under the parent's own parent) or hangs in
// front of the game camera, at the depth where that camera sees one unit as half
// the screen height, so the flat mapping of its buttons matches what is drawn on
// every screen shape. Its frame step runs only while it is shown. One live
// instance, reached through getInstance().
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "screens/spriteButton.hpp"

namespace platform {
class Camera;
class TextLabel;
}  // namespace platform

namespace game {

class movie;

enum class dialogStatus : int32_t { gone = 0, here = 1, appearing = 2, disappearing = 3 };
enum class dialogType : int32_t { yesNo = 0, ok = 1 };

class dialog : public platform::Component {
public:
    static constexpr float kStep = 0.016f;
    static constexpr float kAppearEnd = 0.3f;
    static constexpr float kDisappearEnd = 0.1f;
    /// Widest message drawn at full size, in world units (flat units: half screen heights).
    static constexpr float kMaxTextWidth = 1.65f;

    /// A callback of the box: a plain function and its object, so opening a box
    /// never allocates.
    ///   dialog::Del::bind<&storeMenu::buyAndSetBall>(this)
    struct Del {
        using fnType = void (*)(void* context, int param0);
        fnType fn = nullptr;
        void* context = nullptr;
        explicit operator bool() const { return fn != nullptr; }
        void operator()(int param0) const { fn(context, param0); }
        /// Calls obj->*Method(int param0).
        template <auto Method, class T>
        static Del bind(T* obj) {
            return {[](void* c, int p) { (static_cast<T*>(c)->*Method)(p); }, obj};
        }
    };

    ~dialog() override;
    static dialog* getInstance();
    /// The same without the error line (scenes without a dialog box).
    static dialog* findInstance();

    movie* yes_sprite = nullptr;
    movie* no_sprite = nullptr;
    movie* ok_sprite = nullptr;
    spriteButton yes_button, no_button, ok_button;
    platform::TextLabel* text = nullptr;
    platform::TextLabel* text_shadow = nullptr;
    dialogStatus status = dialogStatus::gone;
    platform::AnimationCurve appearAnim_y, disappearAnim_y;
    float animT = 0;
    bool disableSoundOnYes = false;
    bool disableSoundOnNo = false;
    platform::Component* parentMenu = nullptr;
    Del onYesEvent, onNoEvent;
    int eventParam0 = 0;
    bool clickedYes = false;
    dialogType type = dialogType::yesNo;
    platform::Camera* gameCamera = nullptr;
    platform::Vec3 defaultLocalPosition{0, 0, 0};

    void setupAndShow(platform::Component* inParentMenu, std::string_view inText, Del inOnYesEvent, Del inOnNoEvent,
                      int inEventParam0, dialogType inType, bool inDisableSoundOnYes, bool inDisableSoundOnNo,
                      bool attachToGameCamera);
    void setMenuState(bool offOn);
    void exitDialog();

    void update() override;

protected:
    void awake() override;

private:
    void placeBox(float y);
    void buildButtons();
    void traceShown() const;
    platform::Vec3 localPositionNow_{0, 0, 0};
    static inline dialog* _instance = nullptr;
};

}  // namespace game
