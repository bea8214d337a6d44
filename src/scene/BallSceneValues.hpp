#pragma once
// Scene values of the main scene that the game code leaves to the scene, in one
// place, each with what it was chosen for.
#include "platform/Math.hpp"

namespace scene::ballValues {

/// Layer of the game set-up; the game camera draws only it.
inline constexpr int kGameLayer = 0;

/// The ball starts a little above the start piece's floor (top at y 0.45, so
/// the ground shows as a strip along the bottom of the view, which never goes
/// below y 0) and drops onto it; its x is where the distance counts from.
inline constexpr platform::Vec2 kPlayerStart{0.0f, 0.8f};

/// Margins taken off the visible rectangle: none, so streaming and culling use
/// exactly what the screen shows (objects pop in beyond the edge only).
inline constexpr float kBoundBorderWidth = 0.0f;
inline constexpr float kBoundBorderHeight = 0.0f;

/// Sky colour the game camera clears to: a light, friendly blue that the
/// scenery layers will cover later.
inline constexpr platform::Color kSky{0.62f, 0.84f, 0.98f, 1.0f};

/// Clip libraries (assets/clips/<name>.json) of the player's five clip players.
inline constexpr const char* kBallLibrary = "ball";
inline constexpr const char* kRiderLibrary = "rider";
inline constexpr const char* kEffectsLibrary = "effects";

}  // namespace scene::ballValues
