#pragma once
// Drawing for ball-tool's review sheets: an RGBA canvas with blending and a
// small 5x7 bitmap font, written out as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace balltool {

constexpr int kFontScale = 2;
constexpr int kAdvance = 6 * kFontScale;     ///< pixels from one character to the next
constexpr int kLineHeight = 8 * kFontScale;  ///< pixels of a text line

struct Canvas {
    int w, h;
    std::vector<uint8_t> px;  // RGBA
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height) * 4, 0) {}
    /// Blends colour c (RGBA, 0..1) over the pixel; outside the canvas nothing happens.
    void blend(int x, int y, const float c[4]);
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    /// Fills the rectangle from (x0, y0) to (x1, y1), both included, clipped to the canvas.
    void fill(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);
    /// Writes the canvas as a PNG; false when the file cannot be written.
    bool writePng(const std::string& file) const;
};

/// Draws `s` with its top-left corner at (x, y), in dark ink unless told otherwise.
void drawText(Canvas& cv, int x, int y, const std::string& s, uint8_t r = 30, uint8_t g = 24, uint8_t b = 48);

}  // namespace balltool
