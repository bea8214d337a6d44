#pragma once
// Letterboxing: the game keeps the screen size (and so the aspect) it started
// with; a resized window shows that picture scaled to fit and centred, with
// black bars. These helpers map between window pixels and game pixels.
#include "platform/Math.hpp"

namespace platform {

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
