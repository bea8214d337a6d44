#pragma once
#include "platform/AnimationCurve.hpp"
#include "platform/Transform.hpp"

namespace platform {
class Mesh;
}

namespace game {

class cameraFollow;

/// A screen panel in front of the game camera that drops in with one bounce and
/// slides back up: its depth, and the two curves of its height over time.
struct droppingPanel {
    float posZ = 0;
    platform::AnimationCurve appear, disappear;
};

/// Scales the panel to `heightShare` of the view's height at its depth (the same
/// apparent size whatever the distance) and builds its drop curves from where it
/// rests out of view. Leaving takes 0.2 s; the drop settles at 0.27 s.
droppingPanel layOutDroppingPanel(platform::Transform& t, const cameraFollow* cam, float heightShare);

/// The game camera after its own creation step has computed the view values
/// the screens lay themselves out from; null in a scene without one.
cameraFollow* readyGameCamera();

/// Makes `m` one quad that fills the camera's view at `depth` in front of it.
void setViewQuad(platform::Mesh& m, float depth, const cameraFollow* cam);

/// One frame of a panel sliding along `curve`: advances `t` by `step`, hands
/// the curve's value there to `place`, and says whether `t` has passed `end`.
template <class Place>
bool slidePanel(float& t, float step, const platform::AnimationCurve& curve, float end, Place&& place) {
    t += step;
    place(curve.evaluate(t));
    return t > end;
}

}  // namespace game
