// fontbake FONT.ttf OUT_DIR NAME [PIXEL_HEIGHT]
// Rasterises printable ASCII (32..126) with stb_truetype into one glyph atlas:
//   OUT_DIR/NAME.png   white RGBA, alpha = coverage, first row = top
//   OUT_DIR/NAME.json  metrics in atlas pixels (y down, from the baseline)
// The game lays text out from the JSON alone, so text can be measured headless.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// stb_truetype packs with stb_rect_pack when that is included first.
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

// Both ends are included, which makes 95 glyphs.
constexpr int kFirst = 32, kLast = 126;

// An empty file counts as a failure too, so stb_truetype is not handed an empty buffer.
bool readAll(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: fontbake FONT.ttf OUT_DIR NAME [PIXEL_HEIGHT]\n";
        return 2;
    }
    const std::string fontPath = argv[1], outDir = argv[2], name = argv[3];
    const float pixelHeight = argc > 4 ? std::stof(argv[4]) : 48.0f;

    std::vector<unsigned char> ttf;
    if (!readAll(fontPath, ttf)) {
        std::cerr << "fontbake: cannot read " << fontPath << " (install fonts-dejavu-core)\n";
        return 1;
    }
    stbtt_fontinfo info;
    // Index 0 picks the first font of a collection. info keeps pointing into ttf, so the buffer
    // must stay alive and unchanged until the metrics have been read further down.
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::cerr << "fontbake: " << fontPath << " is not a TrueType font\n";
        return 1;
    }

    // Grow the atlas until every glyph fits (1 px padding, no oversampling).
    const int count = kLast - kFirst + 1;
    // Entry i describes character kFirst + i. The JSON loop below depends on that order.
    std::vector<stbtt_packedchar> chars(count);
    std::vector<unsigned char> alpha;
    int w = 256, h = 256;
    for (;;) {
        // The size has changed since the last attempt, so the buffer is resized and cleared before
        // stb_truetype gets its address.
        alpha.assign(size_t(w) * h, 0);
        stbtt_pack_context pc;
        // Stride 0 means rows of exactly w bytes with no gap, which lets the RGBA loop treat alpha
        // as one flat array.
        if (!stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 1, nullptr)) return 1;
        bool ok = stbtt_PackFontRange(&pc, ttf.data(), 0, pixelHeight, kFirst, count, chars.data()) != 0;
        stbtt_PackEnd(&pc);
        if (ok) break;
        // Width grows first on a tie, so the sizes run 256x256, 512x256, 512x512 and so on. The
        // last one tried is 4096x4096; after it w becomes 8192 and the check below gives up.
        // Testing w alone is enough because h never gets ahead of it.
        if (w <= h)
            w *= 2;
        else
            h *= 2;
        if (w > 4096) {
            std::cerr << "fontbake: glyphs do not fit a 4096 atlas\n";
            return 1;
        }
    }

    // Every byte starts at 255, so only the alpha byte of each pixel has to be overwritten.
    std::vector<unsigned char> rgba(size_t(w) * h * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    const std::string png = outDir + "/" + name + ".png";
    if (!stbi_write_png(png.c_str(), w, h, 4, rgba.data(), w * 4)) {
        std::cerr << "fontbake: cannot write " << png << "\n";
        return 1;
    }

    // These metrics come in unscaled font units. With ascent 1900, descent -500, no line gap and a
    // pixel height of 48, the scale is 48 / 2400 = 0.02, giving an ascent of 38, a descent of -10
    // and a line height of 48.
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    nlohmann::json j;
    j["texture"] = name;
    j["width"] = w;
    j["height"] = h;
    j["pixelHeight"] = pixelHeight;
    j["ascent"] = ascent * scale;
    j["descent"] = descent * scale;  // negative: below the baseline
    j["lineHeight"] = (ascent - descent + lineGap) * scale;
    auto& glyphs = j["glyphs"] = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        // x0 to y1 is the glyph's box in the atlas. xoff, yoff and xoff2, yoff2 are the top left
        // and bottom right corners of the drawn quad relative to the pen on the baseline, and
        // advance moves the pen on.
        const stbtt_packedchar& c = chars[size_t(i)];
        glyphs.push_back({{"code", kFirst + i},
                          {"x0", c.x0},
                          {"y0", c.y0},
                          {"x1", c.x1},
                          {"y1", c.y1},
                          {"xoff", c.xoff},
                          {"yoff", c.yoff},
                          {"xoff2", c.xoff2},
                          {"yoff2", c.yoff2},
                          {"advance", c.xadvance}});
    }
    const std::string jsonPath = outDir + "/" + name + ".json";
    std::ofstream out(jsonPath);
    out << j.dump(1) << "\n";
    // A failed open leaves the stream in a failed state, so this check covers that as well. The
    // PNG has already been written by then.
    if (!out) {
        std::cerr << "fontbake: cannot write " << jsonPath << "\n";
        return 1;
    }
    return 0;
}
