#pragma once
// Letterboxing: the game keeps the screen size (and so the aspect) it started
// with; a resized window shows that picture scaled to fit and centred, with
// black bars. These helpers map between window pixels and game pixels.
#include "platform/Math.hpp"

namespace platform {

/// Narrowest and widest picture the game lays out for: a 4:3 tablet and a 2.2:1 phone.
inline constexpr double kMinGameAspect = 4.0 / 3.0;
inline constexpr double kMaxGameAspect = 2.2;

struct Size {
    int width = 0, height = 0;
};

/// The game's own screen size for a window of w × h pixels: the window itself when
/// its aspect lies within [kMinGameAspect, kMaxGameAspect], else the largest
/// landscape picture of the nearest allowed aspect inside it (a portrait window
/// shows the landscape view with bars above and below).
Size landscapeGameSize(int w, int h);

struct Viewport {
    int x = 0, y = 0;  ///< lower-left corner in drawable pixels (GL convention)
    int width = 0, height = 0;
};

/// The largest viewport of the game's aspect (gameW : gameH) centred in a
/// drawable of drawW × drawH pixels.
Viewport fitViewport(int drawW, int drawH, int gameW, int gameH);

/// A point in drawable pixels with the origin top-left (as windows report them)
/// to game pixels with the origin bottom-left: (x, H - 1 - y) inside the
/// viewport, scaled to the game size. Points on the bars clamp to the edge.
Vec2 drawableToGame(Vec2 drawableTopLeft, int drawH, const Viewport& vp, int gameW, int gameH);

}  // namespace platform
