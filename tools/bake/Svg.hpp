#pragma once
// Renders one SVG document with librsvg at `scale` times its logical canvas.
#include <string>

#include "Image.hpp"

namespace bake {

struct RenderedSvg {
    int logicalW = 0;  ///< canvas size from the root width/height, in logical px
    int logicalH = 0;
    double pivotX = 0.5;  ///< data-pivot, fractions of the canvas (y from the top)
    double pivotY = 0.5;
    Rgba pixels;  ///< logicalW*scale by logicalH*scale
};

/// Throws BakeError naming `file` when the SVG is malformed or has no pixel size.
RenderedSvg renderSvg(const std::string& text, int scale, const std::string& file);

}  // namespace bake
