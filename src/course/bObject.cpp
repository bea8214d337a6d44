/*
 * Switches a pooled object's drawing and frame step together or the step alone, tests its box
 * against the camera's view, and finds its camera and player at creation. Both view tests answer
 * false while no camera is linked.
 */
#include "course/bObject.hpp"

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"
#include "platform/StaticReset.hpp"

namespace course {

void bObject::show() {
    if (auto* r = gameObject().renderer()) r->setVisible(true);
    setEnabled(true);
}

void bObject::disable() {
    if (auto* r = gameObject().renderer()) r->setVisible(false);
    setEnabled(false);
}

void bObject::pause() { setEnabled(false); }
void bObject::unPause() { setEnabled(true); }

bool bObject::isOutOfCamera() const { return cameraFollow && rightX < cameraFollow->leftX; }

bool bObject::isBelowOrAboveCamera() const {
    return cameraFollow && (topY < cameraFollow->botY || botY > cameraFollow->topY);
}

// Links that are already set are kept. A screen width of 0 leaves onePixel as it was instead of
// dividing by zero.
void bObject::awake() {
    if (!cameraFollow) cameraFollow = scene().find<courseCamera>();
    if (!player) player = scene().find<coursePlayer>();
    if (platform::Screen::width() > 0) onePixel = 2.0f / static_cast<float>(platform::Screen::width());
}

namespace {
// The screen pixel in course units outlive a scene: put back on App::reset().
[[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(bObject::onePixel);
}  // namespace

}  // namespace course
