/*
 * Draws one SVG in the middle of a transparent square and writes it as a PNG. The SVG is rendered
 * twice, first at scale 1 to learn its logical size and then at the scale chosen from it.
 */
#include "Icon.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "BakeError.hpp"
#include "Svg.hpp"
#include "stb_image_write.h"

namespace bake {

void bakeIcon(const std::filesystem::path& svgFile, int size, const std::filesystem::path& pngFile) {
    std::ifstream in(svgFile, std::ios::binary);
    if (!in) throw BakeError(svgFile.string(), "cannot read the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // The largest whole scale that fits, then centred on a square canvas.
    const RenderedSvg probe = renderSvg(text, 1, svgFile.string());
    // The division rounds down: 100 px art in a 256 px icon gets scale 2. Art larger than the icon
    // would get 0, so 1 is the floor.
    const int scale = std::max(1, size / std::max(probe.logicalW, probe.logicalH));
    const RenderedSvg art = renderSvg(text, scale, svgFile.string());
    Rgba icon(size, size);
    const int x0 = (size - art.pixels.w) / 2, y0 = (size - art.pixels.h) / 2;
    for (int y = 0; y < art.pixels.h; ++y)
        for (int x = 0; x < art.pixels.w; ++x) {
            const int dx = x0 + x, dy = y0 + y;
            // Oversized art has negative offsets and is cropped evenly around its centre.
            if (dx < 0 || dy < 0 || dx >= size || dy >= size) continue;
            std::copy_n(art.pixels.at(x, y), 4, icon.at(dx, dy));
        }
    std::filesystem::create_directories(pngFile.parent_path());
    if (!stbi_write_png(pngFile.string().c_str(), size, size, 4, icon.px.data(), size * 4))
        throw BakeError(pngFile.string(), "cannot write the icon");
}

}  // namespace bake
