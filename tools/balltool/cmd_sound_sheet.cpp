// ball-tool sound-sheet OUT.png [DIR]: draws a labelled waveform strip of every
// sound file the game names (effects, then streamed clips), so the whole set can
// be reviewed at a glance. Effects share one time scale (1 s across the strip),
// so their lengths compare; streamed clips are fitted to the strip. Labels use
// the baked glyph atlas (fonts/dejavu.*). DIR defaults to the asset folder's sounds/.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Commands.hpp"
#include "platform/Resources.hpp"
#include "platform/SoundFile.hpp"
#include "sound/soundLevels.hpp"
#include "stb_image.h"
#include "stb_image_write.h"

namespace {

constexpr int kLabelWidth = 300;
constexpr int kStripWidth = 1000;
constexpr int kRowHeight = 56;
// Label, strip and a 10 pixel margin on the right: 1310 in all.
constexpr int kWidth = kLabelWidth + kStripWidth + 10;
// An effect longer than this is cut off at the strip's right edge.
constexpr float kEffectSeconds = 1.0f;
constexpr float kTextPixels = 16;

struct Rgb {
    uint8_t r, g, b;
};

// Three bytes a pixel, rows from the top with no padding, which is the layout the PNG writer is
// given at the end.
struct Image {
    int w, h;
    std::vector<uint8_t> px;
    Image(int w_, int h_, Rgb bg) : w(w_), h(h_), px(size_t(w_ * h_ * 3)) {
        for (int i = 0; i < w * h; ++i) set(i % w, i / w, bg);
    }
    // Pixels outside the image are dropped, so the drawing code need not clip.
    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[size_t((y * w + x) * 3)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
    // Mixes c over the pixel by a. The sum of a glyph's coverage can pass 1, so it is capped to
    // keep the channels in range. At 0.5, a channel of 250 under 40 becomes 145.
    void blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        a = std::min(a, 1.0f);
        uint8_t* p = &px[size_t((y * w + x) * 3)];
        p[0] = uint8_t(p[0] + (c.r - p[0]) * a);
        p[1] = uint8_t(p[1] + (c.g - p[1]) * a);
        p[2] = uint8_t(p[2] + (c.b - p[2]) * a);
    }
    // x1 and y1 are exclusive.
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
};

// The baked glyph atlas, drawn scaled down by area sampling.
class AtlasFont {
public:
    // Must succeed before draw is used. On failure it returns false with the reason in error.
    bool load(const std::filesystem::path& dir, std::string& error) {
        const auto json = platform::readFile(dir / "dejavu.json");
        if (!json) return error = "cannot read " + (dir / "dejavu.json").string(), false;
        int n = 0;
        // Asks for four channels whatever the file holds, so each pixel's alpha is at i * 4 + 3.
        uint8_t* data = stbi_load((dir / "dejavu.png").string().c_str(), &w_, &h_, &n, 4);
        if (!data) return error = "cannot read " + (dir / "dejavu.png").string(), false;
        alpha_.resize(size_t(w_ * h_));
        for (int i = 0; i < w_ * h_; ++i) alpha_[size_t(i)] = data[i * 4 + 3];
        stbi_image_free(data);
        // Both the parser and at() throw on broken or missing fields, and the handler turns that
        // into an error text.
        try {
            const auto j = nlohmann::json::parse(*json);
            pixelHeight_ = j.at("pixelHeight").get<float>();
            for (const auto& g : j.at("glyphs")) {
                const auto code = g.at("code").get<uint32_t>();
                // The table has 128 slots, so later codes must be skipped here.
                if (code >= 128) continue;
                glyphs_[code] = {true,
                                 g.at("x0").get<int>(),
                                 g.at("y0").get<int>(),
                                 g.at("x1").get<int>(),
                                 g.at("y1").get<int>(),
                                 g.at("xoff").get<float>(),
                                 g.at("yoff").get<float>(),
                                 g.at("advance").get<float>()};
            }
        } catch (const std::exception& e) {
            return error = std::string("font metrics: ") + e.what(), false;
        }
        return true;
    }

    /// Draws ASCII text with its baseline at y; returns the pen's end x.
    float draw(Image& img, float x, float y, const std::string& text, Rgb color) const {
        // Atlas pixels to sheet pixels: with glyphs baked at 48, text of 16 gives a third.
        const float s = kTextPixels / pixelHeight_;
        for (char ch : text) {
            // The mask keeps the index within the table for bytes of 128 and above.
            const Glyph& g = glyphs_[uint8_t(ch) & 127];
            // A character without a glyph draws nothing and does not move the pen.
            if (!g.present) continue;
            std::vector<float> acc;
            const int dx0 = int(std::floor(x + g.xoff * s)), dy0 = int(std::floor(y + g.yoff * s));
            // Two spare pixels each way take up the fraction lost by rounding the corner down.
            const int dw = int(std::ceil((g.x1 - g.x0) * s)) + 2, dh = int(std::ceil((g.y1 - g.y0) * s)) + 2;
            acc.assign(size_t(dw * dh), 0);
            for (int sy = g.y0; sy < g.y1; ++sy)
                for (int sx = g.x0; sx < g.x1; ++sx) {
                    // Drops each atlas pixel into the one sheet pixel it lands on, weighted by its
                    // area s x s. At a third, nine solid pixels of a ninth each add up to full
                    // cover.
                    const int tx = int(x + (g.xoff + float(sx - g.x0)) * s) - dx0;
                    const int ty = int(y + (g.yoff + float(sy - g.y0)) * s) - dy0;
                    if (tx >= 0 && ty >= 0 && tx < dw && ty < dh)
                        acc[size_t(ty * dw + tx)] += alpha_[size_t(sy * w_ + sx)] / 255.0f * s * s;
                }
            // Blends once the sums are complete, so each sheet pixel mixes with the background a
            // single time for the glyph.
            for (int ty = 0; ty < dh; ++ty)
                for (int tx = 0; tx < dw; ++tx) img.blend(dx0 + tx, dy0 + ty, color, acc[size_t(ty * dw + tx)]);
            // The pen keeps its fraction, so rounding errors do not build up along the text.
            x += g.advance * s;
        }
        return x;
    }

private:
    // x1 and y1 are exclusive; the offsets and advance are in atlas pixels and get scaled on
    // drawing.
    struct Glyph {
        bool present = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float xoff = 0, yoff = 0, advance = 0;
    };
    Glyph glyphs_[128];
    std::vector<uint8_t> alpha_;
    int w_ = 0, h_ = 0;
    float pixelHeight_ = 48;
};

std::string fixed1(float v) {
    // Either infinity prints as -inf, the decibel level of a zero amplitude.
    if (std::isinf(v)) return "-inf";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(v));
    return buf;
}

// Min/max envelope of the (channel-averaged) samples per pixel column.
void drawWave(Image& img, int top, const platform::WavData& wav, float secondsAcross, Rgb color) {
    const int mid = top + kRowHeight / 2;
    const float half = kRowHeight * 0.45f;
    // At 44100 Hz and 1 s across, each column covers 44.1 frames.
    const double framesPerPx = secondsAcross * wav.sampleRate / kStripWidth;
    const size_t frames = wav.frames();
    for (int col = 0; col < kStripWidth; ++col) {
        // The extra frame keeps the range from being empty when a column covers less than one
        // frame.
        const size_t a = size_t(col * framesPerPx), b = std::min(frames, size_t((col + 1) * framesPerPx) + 1);
        // A sound shorter than the strip leaves the rest blank.
        if (a >= frames) break;
        // Starts inverted so that the first sample sets both bounds.
        float lo = 1, hi = -1;
        for (size_t f = a; f < b; ++f) {
            float v = 0;
            for (int c = 0; c < wav.channels; ++c) v += wav.samples[f * size_t(wav.channels) + size_t(c)];
            // Scales 16-bit samples to -1..1 and averages the channels: 16384 and 0 in stereo give
            // 0.25.
            v /= 32768.0f * float(wav.channels);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        const int x = kLabelWidth + col;
        // Rows grow downwards, so hi gives the top row. Rounding outwards makes silence show as a
        // line. Full scale reaches 25.2 pixels from the middle, which stays inside the 56 pixel
        // row.
        for (int y = int(std::floor(mid - hi * half)); y <= int(std::ceil(mid - lo * half)); ++y) img.set(x, y, color);
    }
}

// The list of named files sets the image height and the order of the rows. Each row gets its
// background and guides first, then its labels, then the wave on top.
int run(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: ball-tool sound-sheet OUT.png [DIR]\n");
        return 2;
    }
    const std::filesystem::path dir =
        args.size() > 1 ? std::filesystem::path(args[1]) : platform::Resources::path("sounds");
    AtlasFont font;
    std::string error;
    if (!font.load(platform::Resources::path("fonts"), error)) {
        std::fprintf(stderr, "sound-sheet: %s (build the font_atlas target)\n", error.c_str());
        return 1;
    }
    const auto files = soundFiles::allNamedFiles();
    Image img(kWidth, int(files.size()) * kRowHeight + 30, {250, 250, 246});
    const Rgb ink{40, 40, 48}, grid{215, 215, 210}, wave{40, 110, 200}, streamedWave{60, 160, 90}, red{210, 40, 40};
    font.draw(img, 8, 20, "sound set: effects at 1 s across, streamed clips fitted; lines at -1 dBFS", ink);
    int missing = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const int top = 30 + int(i) * kRowHeight;
        if (i % 2) img.fill(0, top, kWidth, top + kRowHeight, {242, 242, 236});
        const int mid = top + kRowHeight / 2;
        // 0.891 is 10 to the power -1/20. The factor 0.45 must match drawWave, or the lines would
        // not mark the wave's true level; here it gives 22 pixels.
        const int guide = int(std::lround(kRowHeight * 0.45f * 0.891f));  // -1 dBFS
        for (int x = kLabelWidth; x < kLabelWidth + kStripWidth; ++x) {
            img.set(x, mid, grid);
            if (x % 4 == 0) img.set(x, mid - guide, grid), img.set(x, mid + guide, grid);
        }
        // Eleven ticks split the strip into tenths: 100 ms each for effects, a tenth of the clip's
        // own length for streamed ones.
        for (int s = 0; s <= 10; ++s)
            img.fill(kLabelWidth + s * kStripWidth / 10, top + kRowHeight - 5, kLabelWidth + s * kStripWidth / 10 + 1,
                     top + kRowHeight, grid);
        const auto& f = files[i];
        font.draw(img, 8, float(top + 22), f.clipName, ink);
        const auto wav = platform::readSoundFile(platform::soundFileIn(dir, f.clipName));
        // An unreadable file keeps its row, with the reason in red, and the sheet goes on.
        if (!wav.ok) {
            font.draw(img, 8, float(top + 44), "MISSING: " + wav.error, red);
            ++missing;
            continue;
        }
        const auto l = soundFiles::measure(wav.data);
        // A streamed clip is spread over its own length, so its end falls at the right edge.
        const float seconds = f.streamed ? float(wav.data.frames()) / float(wav.data.sampleRate) : kEffectSeconds;
        const std::string info = std::to_string(int(std::lround(l.lengthMs))) + " ms  peak " + fixed1(l.peakDb) +
                                 "  rms " + fixed1(l.rmsDb) + (f.streamed ? "  (fitted)" : "");
        font.draw(img, 8, float(top + 44), info, l.clips ? red : ink);
        drawWave(img, top, wav.data, seconds, f.streamed ? streamedWave : wave);
    }
    if (!stbi_write_png(args[0].c_str(), img.w, img.h, 3, img.px.data(), img.w * 3)) {
        std::fprintf(stderr, "sound-sheet: cannot write %s\n", args[0].c_str());
        return 1;
    }
    std::printf("%s: %zu files, %d missing\n", args[0].c_str(), files.size(), missing);
    // Missing files give 1 although the sheet was written, so a script can notice them.
    return missing ? 1 : 0;
}

balltool::Register reg("sound-sheet", "OUT.png [DIR]  labelled waveform strip of every sound file", run);

}  // namespace
