#pragma once
// Scene values of the main scene that the game code leaves to the scene, in one
// place, each with what it was chosen for.
#include "platform/Math.hpp"

namespace scene::ballValues {

/// Layer of the game set-up; the game camera draws only it.
inline constexpr int kGameLayer = 0;
/// Layers of the title screen, the store and the score menu set-ups; each
/// flat camera draws only its own.
inline constexpr int kMainMenuLayer = 1;
inline constexpr int kStoreLayer = 2;
inline constexpr int kScoreLayer = 3;
/// Layer of the error overlay (an unusable level file).
inline constexpr int kErrorLayer = 30;

/// The ball starts a little above the start piece's floor and drops onto it; its
/// x is where the distance counts from. The shipped floor's top is at y 0.7, so
/// the ground clears the frame at the bottom of the view (which never goes below
/// y 0) on every screen shape, 4:3 tablets included.
inline constexpr platform::Vec2 kPlayerStart{0.0f, 1.05f};

/// Margins taken off the visible rectangle (in half-heights of the view), so
/// objects appear and vanish under the foreground frame, not on screen. The frame
/// covers 130/2048 of the width per side (0.169 half-heights at 4:3, more on
/// wider screens) and 118/1536 of the height at the top (0.154).
inline constexpr float kBoundBorderWidth = 0.16f;
inline constexpr float kBoundBorderHeight = 0.15f;

/// Sky colour the game camera clears to: a light, friendly blue that the
/// scenery layers will cover later.
inline constexpr platform::Color kSky{0.62f, 0.84f, 0.98f, 1.0f};

/// Clip libraries (assets/clips/<name>.json) of the player's five clip players.
inline constexpr const char* kBallLibrary = "ball";
inline constexpr const char* kRiderLibrary = "rider";
inline constexpr const char* kEffectsLibrary = "effects";

}  // namespace scene::ballValues
