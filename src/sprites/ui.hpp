#pragma once
// The in-game heads-up display: three hearts showing the player's health
// (each a full or an empty heart clip, a regained heart pops) and the
// pause-button picture. Before its first frame step it fits their sizes and
// places to the screen shape from the game camera's values; the frame step
// advances the pops. One live instance, reached through getInstance().
#include <array>
#include <cstdint>

#include "platform/AnimationCurve.hpp"
#include "platform/Component.hpp"
#include "sprites/buttonBounds.hpp"

namespace game {

class movie;
class points;

class ui : public platform::Component {
public:
    ~ui() override;
    /// The cached instance, else the live one in the scene; logs when there is none.
    static ui* getInstance();
    /// The same without the error line (callers that may run without a HUD).
    static ui* findInstance();

    /// The heart pictures, left to right (set by the scene).
    std::array<movie*, 3> hearts{};
    std::array<float, 3> heartsScaleTs{-1, -1, -1};
    platform::AnimationCurve scaleCurve;
    float scaleCurveEnd = 0.27f;
    /// The pause-button picture (set by the scene).
    movie* pause = nullptr;
    /// Clip ids of "heartA", "heartB", "heartC", then their "_empty" forms; -1 until set-up.
    static inline std::array<int32_t, 6> heartIds{-1, -1, -1, -1, -1, -1};
    /// The run's coin counter and distance display, moved on tablets (set by the scene).
    points* coinPoints = nullptr;
    points* meters = nullptr;
    int32_t oldHealth = 0;
    buttonBounds button_pause;

    /// Shows `health` hearts (0 to 3; other values only remember it).
    void updateHearts(int32_t health);
    /// Shows or hides the three hearts.
    void setHeartsVisible(bool on);

    void update() override;

protected:
    void start() override;

private:
    static inline ui* _instance = nullptr;
};

}  // namespace game
