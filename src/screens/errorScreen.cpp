/*
 * report() logs the message, then quits or hands over to show(), which arms the framesLeft_
 * counter that update() runs down before quitting.
 */
#include "screens/errorScreen.hpp"

#include "platform/App.hpp"
#include "platform/Build.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/TextLabel.hpp"

namespace game {

void errorScreen::report(const std::string& message) {
    platform::Log::error(message);
    // show() uses label and camera without checking them, so both are tested here.
    if (platform::Build::isHeadless() || !label || !camera) {
        platform::App::instance().quit(1);
        return;
    }
    show(message);
}

void errorScreen::show(const std::string& message) {
    label->setText("The game cannot start:\n" + message + "\n\nTap to close.");
    label->setVisible(true);
    if (platform::Scene* scene = platform::App::instance().scene())
        for (platform::Camera* c : scene->cameras()) c->setEnabled(c == camera);
    // Still needed when there is no scene or its list lacks this camera.
    camera->setEnabled(true);
    framesLeft_ = kShowFrames;
}

void errorScreen::update() {
    if (framesLeft_ < 0) return;
    bool tapped = platform::Input::backKeyDown();
    for (int i = 0; i < platform::Input::touchCount(); ++i)
        if (platform::Input::getTouch(i).phase == platform::TouchPhase::Began) tapped = true;
    // Starting from 300, the 300th update reaches 0 and quits.
    if (--framesLeft_ <= 0 || tapped) {
        // Back to idle, so later updates don't quit again.
        framesLeft_ = -1;
        platform::App::instance().quit(1);
    }
}

}  // namespace game
