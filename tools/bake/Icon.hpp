#pragma once
// The desktop icon: one SVG of the game's art rendered on a square canvas.
#include <filesystem>

namespace bake {

/// Renders `svgFile` at the largest whole scale that fits `size` × `size`
/// pixels, centred, into `pngFile`. Throws BakeError on any fault.
void bakeIcon(const std::filesystem::path& svgFile, int size, const std::filesystem::path& pngFile);

}  // namespace bake
