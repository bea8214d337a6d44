#pragma once
// Shows an error that stops the game (an unusable level file) on screen, then
// ends the game with exit status 1 after a tap, the back key or a few seconds.
// Headless runs (and scenes without this screen) end at once.
#include <string>

#include "course/courseLinks.hpp"
#include "platform/Component.hpp"

namespace platform {
class TextLabel;
class Camera;
}  // namespace platform

namespace game {

class errorScreen : public platform::Component, public course::courseErrors {
public:
    /// Frames the message stays up without a tap (5 s).
    static constexpr int kShowFrames = 300;

    platform::Camera* camera = nullptr;    ///< flat overlay camera, off until needed
    platform::TextLabel* label = nullptr;  ///< the message

    /// Puts the message up (or ends the game at once when it cannot be shown:
    /// headless, or without its camera and label).
    void report(const std::string& message) override;
    void update() override;

private:
    void show(const std::string& message);
    int framesLeft_ = -1;
};

}  // namespace game
