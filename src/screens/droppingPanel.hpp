#pragma once
#include "platform/AnimationCurve.hpp"
#include "platform/Transform.hpp"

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

}  // namespace game
