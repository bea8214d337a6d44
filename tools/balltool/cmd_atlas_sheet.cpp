// ball-tool atlas-sheet DESCRIPTION OUT.png: draws every image of a baked atlas on a
// labelled contact sheet (untrimmed canvas, trim rectangle and pivot marked), so the art
// of an atlas can be reviewed at a glance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.hpp"
#include "SheetDraw.hpp"
#include "stb_image.h"
#include "stb_image_write.h"

namespace {
namespace fs = std::filesystem;
using balltool::Canvas;
using balltool::drawText;
using balltool::kAdvance;
using balltool::kLineHeight;

constexpr int kSheetWidth = 2048;
// A cell of this width still fits in a row with its gaps: 10 + 1900 + 10 is under 2048.
constexpr int kMaxCellW = 1900;
constexpr int kMaxCellH = 400;
constexpr int kGap = 10;

// One image of the atlas. The positions and sizes from the description are in logical pixels; the
// cell fields are in sheet pixels and stay 0 until the layout in run sets them.
struct Entry {
    std::string name;
    int fx, fy, fw, fh;  // frame (image's own w, h)
    bool rotated;
    int sx, sy, sw, sh;  // spriteSourceSize
    int cw, ch;          // sourceSize
    double px, py;       // pivot fraction
    double zoom;         // sheet px per logical px
    int cellX = 0, cellY = 0, cellW = 0, cellH = 0;
};

struct Texture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // Coordinates are clamped, so a sample that lands just past the border reads the nearest edge
    // texel. The texture must hold at least one pixel.
    const uint8_t* at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
    }
};

// Average colour of the image's logical point (u, v) .. (u + step, v + step), in image
// orientation, read from the texture (which holds `k` texels per logical px).
void sample(const Texture& tex, double k, const Entry& e, double u, double v, double step, float out[4]) {
    // Takes about one sample per texel covered on each axis, at most 8. At zoom 0.25 step is 4,
    // and with k = 2 that gives 8 by 8 samples.
    int n = std::clamp(int(std::ceil(step * k)), 1, 8);
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            double iu = u + step * (i + 0.5) / n, iv = v + step * (j + 0.5) / n;
            // A rotated image lies in the texture turned a quarter clockwise: its u runs down and
            // its v runs from right to left. With fx 100 and sh 20, the row at iv 0.5 is read at x
            // 119.5.
            double tx = e.rotated ? e.fx + (e.sh - iv) : e.fx + iu;
            double ty = e.rotated ? e.fy + iu : e.fy + iv;
            const uint8_t* p = tex.at(int(std::floor(tx * k)), int(std::floor(ty * k)));
            float a = p[3] / 255.f;
            // Colours are weighted by alpha, so the hidden colour of transparent texels does not
            // bleed into the edges.
            for (int c = 0; c < 3; ++c) acc[c] += p[c] / 255.f * a;
            acc[3] += a;
        }
    // When all samples are transparent there is nothing to divide by; out keeps the caller's
    // colour and gets alpha 0.
    if (acc[3] > 0)
        for (int c = 0; c < 3; ++c) out[c] = acc[c] / acc[3];
    out[3] = acc[3] / float(n * n);
}

void drawEntry(Canvas& cv, const Texture& tex, double k, const Entry& e) {
    const int ox = e.cellX, oy = e.cellY;
    // Rounded the same way as the cell size in run, and at least one pixel so that a tiny image
    // still shows.
    const int dw = std::max(1, int(std::lround(e.cw * e.zoom))), dh = std::max(1, int(std::lround(e.ch * e.zoom)));
    const double step = 1.0 / e.zoom;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // A checkerboard of 8 pixel squares lies under the image to make its transparent areas
            // visible.
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            cv.set(ox + x, oy + y, dark ? 200 : 226, dark ? 204 : 230, dark ? 214 : 238);
            // u and v count from the corner of the trimmed rectangle, so the margin that was
            // trimmed off comes out negative or beyond sw and sh and keeps the bare checkerboard.
            double u = x * step - e.sx, v = y * step - e.sy;
            if (u < 0 || v < 0 || u >= e.sw || v >= e.sh) continue;
            float c[4] = {0, 0, 0, 0};
            // The step is cut short at the right and bottom edges, or the last samples would
            // average in texels of a neighbouring image.
            sample(tex, k, e, u, v, std::min(step, std::min(e.sw - u, e.sh - v)), c);
            cv.blend(ox + x, oy + y, c);
        }
    // trim rectangle (teal) and canvas border (grey)
    auto box = [&](int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
        for (int x = x0; x <= x1; ++x) cv.set(x, y0, r, g, b), cv.set(x, y1, r, g, b);
        for (int y = y0; y <= y1; ++y) cv.set(x0, y, r, g, b), cv.set(x1, y, r, g, b);
    };
    box(ox - 1, oy - 1, ox + dw, oy + dh, 120, 120, 130);
    // box includes both corners, hence the -1: at zoom 1, sx 3 and sw 10 mark the columns 3 to 12.
    box(ox + int(e.sx * e.zoom), oy + int(e.sy * e.zoom), ox + int((e.sx + e.sw) * e.zoom) - 1,
        oy + int((e.sy + e.sh) * e.zoom) - 1, 0, 160, 160);
    // pivot (red cross)
    const int pxs = ox + int(std::lround(e.px * e.cw * e.zoom)), pys = oy + int(std::lround(e.py * e.ch * e.zoom));
    // The pivot is a fraction of the untrimmed canvas, measured from its top-left corner: 0.5 on a
    // canvas 100 wide is column 50 at zoom 1.
    for (int d = -5; d <= 5; ++d) cv.set(pxs + d, pys, 230, 30, 40), cv.set(pxs, pys + d, 230, 30, 40);
    std::string label = e.name + (e.rotated ? " (r)" : "");
    drawText(cv, ox, oy + dh + 4, label);
}

// Throws a json exception on a missing key or a value of the wrong type; the try block in run
// turns it into a message.
int readInt(const nlohmann::json& o, const char* key) { return o.at(key).get<int>(); }

// Reads the description and its texture, lays the images out in rows, then draws them. The exit
// code is 2 for wrong arguments and 1 for a file that cannot be used.
int run(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: ball-tool atlas-sheet DESCRIPTION OUT.png\n");
        return 2;
    }
    const fs::path desc = args[0];
    std::ifstream in(desc);
    if (!in) {
        std::fprintf(stderr, "atlas-sheet: cannot read %s\n", desc.string().c_str());
        return 1;
    }
    // The false turns parse exceptions off; broken text gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("frames") || !j.contains("meta")) {
        std::fprintf(stderr, "atlas-sheet: %s is not an atlas description\n", desc.string().c_str());
        return 1;
    }
    // The texture sits beside the text folder: <assets>/text/X.json -> <assets>/textures/X.png
    const fs::path texPath = desc.parent_path().parent_path() / "textures" / (desc.stem().string() + ".png");
    Texture tex;
    int comp = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, which Texture::at relies
    // on.
    unsigned char* data = stbi_load(texPath.string().c_str(), &tex.w, &tex.h, &comp, 4);
    if (!data) {
        std::fprintf(stderr, "atlas-sheet: cannot load %s\n", texPath.string().c_str());
        return 1;
    }
    tex.px.assign(data, data + size_t(tex.w) * size_t(tex.h) * 4);
    stbi_image_free(data);
    // Texels per logical pixel: a texture 2048 wide described as 1024 gives 2.
    const double k = double(tex.w) / j["meta"]["size"]["w"].get<double>();

    std::vector<Entry> entries;
    try {
        for (const auto& [name, f] : j["frames"].items()) {
            Entry e{};
            e.name = name;
            const auto& fr = f.at("frame");
            e.fx = readInt(fr, "x"), e.fy = readInt(fr, "y"), e.fw = readInt(fr, "w"), e.fh = readInt(fr, "h");
            e.rotated = f.at("rotated").get<bool>();
            const auto& ss = f.at("spriteSourceSize");
            e.sx = readInt(ss, "x"), e.sy = readInt(ss, "y"), e.sw = readInt(ss, "w"), e.sh = readInt(ss, "h");
            e.cw = readInt(f.at("sourceSize"), "w"), e.ch = readInt(f.at("sourceSize"), "h");
            e.px = f.at("pivot").at("x").get<double>(), e.py = f.at("pivot").at("y").get<double>();
            // Images are only ever shrunk, by whichever limit is tighter: one 800 high and 500
            // wide gets zoom 0.5.
            e.zoom = std::min({1.0, double(kMaxCellW) / e.cw, double(kMaxCellH) / e.ch});
            entries.push_back(e);
        }
    } catch (const nlohmann::json::exception& ex) {
        std::fprintf(stderr, "atlas-sheet: %s: %s\n", desc.string().c_str(), ex.what());
        return 1;
    }
    // natural order: "x2" before "x10"
    auto key = [](const std::string& s) {
        // Splits off the trailing digits: "x10" becomes ("x", 10). A name without any gets -1 and
        // so sorts before "x0".
        size_t d = s.size();
        while (d > 0 && s[d - 1] >= '0' && s[d - 1] <= '9') --d;
        return std::make_pair(s.substr(0, d), d < s.size() ? std::stol(s.substr(d)) : -1L);
    };
    std::sort(entries.begin(), entries.end(),
              [&](const Entry& a, const Entry& b) { return key(a.name) < key(b.name); });

    // shelf layout
    int x = kGap, y = kGap + kLineHeight + kGap, rowH = 0;
    for (auto& e : entries) {
        // The 4 leaves room for " (r)", which drawEntry adds to rotated images.
        int labelW = int(e.name.size() + 4) * kAdvance;
        e.cellW = std::max(int(std::lround(e.cw * e.zoom)), labelW);
        // The 6 covers the 4 pixels drawEntry leaves above the label and 2 below it.
        e.cellH = int(std::lround(e.ch * e.zoom)) + 6 + kLineHeight;
        // A row breaks only when it already holds a cell, so a cell too wide for the sheet does
        // not leave an empty row behind.
        if (x + e.cellW + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        e.cellX = x, e.cellY = y;
        x += e.cellW + kGap;
        rowH = std::max(rowH, e.cellH);
    }
    // The height is known only now; rowH adds the last row, which no line break has counted yet.
    Canvas cv(kSheetWidth, y + rowH + kGap);
    // A new canvas is all zeros, so the paper colour has to go down before anything is drawn.
    for (int yy = 0; yy < cv.h; ++yy)
        for (int xx = 0; xx < cv.w; ++xx) cv.set(xx, yy, 250, 248, 244);
    drawText(cv, kGap, kGap,
             desc.stem().string() + "  " + std::to_string(entries.size()) + " images  texture " +
                 std::to_string(tex.w) + "x" + std::to_string(tex.h));
    for (const auto& e : entries) drawEntry(cv, tex, k, e);
    if (!stbi_write_png(args[1].c_str(), cv.w, cv.h, 4, cv.px.data(), cv.w * 4)) {
        std::fprintf(stderr, "atlas-sheet: cannot write %s\n", args[1].c_str());
        return 1;
    }
    std::printf("atlas-sheet: %zu images -> %s (%dx%d)\n", entries.size(), args[1].c_str(), cv.w, cv.h);
    return 0;
}

static balltool::Register reg("atlas-sheet", "DESCRIPTION OUT.png  draw every image of an atlas on a labelled sheet",
                              run);

}  // namespace
