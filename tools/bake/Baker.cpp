/*
 * Bakes a folder of SVG images into one texture PNG and a JSON description of where each image
 * lies. The sources become a sorted list of jobs, which are rendered and trimmed on several
 * threads, packed, copied into the texture and written out. Jobs, baked pictures and pack items
 * are parallel lists: index i means the same image in all of them, and that order must hold to the
 * end. Layout is in logical pixels and is multiplied by the scale only where texels are touched.
 * Any failure throws and ends the bake.
 */
#include "Baker.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "AtlasConfig.hpp"
#include "BakeError.hpp"
#include "Expr.hpp"
#include "Packer.hpp"
#include "Svg.hpp"
#include "Template.hpp"
#include "stb_image_write.h"

namespace bake {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxTexels = 4096;

struct Job {
    std::string name;
    std::string file;  ///< source file, for messages
    std::string svg;   ///< document text (templates already expanded)
};

struct Baked {
    RenderedSvg svg;
    Rect trim;  ///< logical px inside the canvas
};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw BakeError(p.string(), "cannot read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Makes one job per image: a plain file gives one, a parametric file gives one per frame, numbered
// from 0 and appended to the base name.
std::vector<Job> collectJobs(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the job order, and so the packer's
    // input, the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Job> jobs;
    std::map<std::string, std::string> seen;
    // Refuses a second image of the same name, which can happen when a numbered frame of a
    // parametric file meets a plain file of that name. The name is recorded before it is moved
    // into the job.
    auto add = [&](std::string name, const std::string& file, std::string svg) {
        if (auto it = seen.find(name); it != seen.end())
            throw BakeError(file, "image " + name + " is also made by " + it->second);
        seen[name] = file;
        jobs.push_back({std::move(name), file, std::move(svg)});
    };
    for (const auto& p : files) {
        std::string file = p.string();
        std::string text = readText(p);
        std::string stem = p.stem().string();
        if (auto param = parseParametricName(stem, file)) {
            for (int f = 0; f < param->count; ++f)
                add(param->base + std::to_string(f), file, expandTemplate(text, f, param->count, file));
        } else {
            add(stem, file, std::move(text));
        }
    }
    if (jobs.empty()) throw BakeError(dir.string(), "no .svg images in the atlas folder");
    return jobs;
}

// Smallest logical rectangle holding every non-transparent texel.
Rect trimRect(const Rgba& img, int scale) {
    // The box starts inside out, so the first visible texel sets all four sides and x1 stays -1
    // when there is none.
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y)[3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 1, 1};  // blank frame: keep one transparent pixel
    // The start rounds down and the end up, so partly covered logical pixels are kept. At scale 2,
    // texels 3 to 8 give lx0 = 1 and lx1 = (8 + 2) / 2 = 5: a width of 4, covering texels 2 to 9.
    int lx0 = x0 / scale, ly0 = y0 / scale;
    int lx1 = (x1 + scale) / scale, ly1 = (y1 + scale) / scale;  // exclusive, rounded up
    return {lx0, ly0, lx1 - lx0, ly1 - ly0};
}

// Renders all jobs on a few threads; the first failing job (in name order) is reported.
std::vector<Baked> renderAll(const std::vector<Job>& jobs, const AtlasConfig& cfg) {
    // Both lists get their full size before the threads start, so each worker writes only to its
    // own slots and no lock is needed.
    std::vector<Baked> out(jobs.size());
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // fetch_add hands each index to exactly one worker; a worker stops once its index is past
        // the end.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            try {
                out[i].svg = renderSvg(jobs[i].svg, cfg.scale, jobs[i].file);
                const auto& s = out[i].svg;
                out[i].trim =
                    cfg.trims(jobs[i].name) ? trimRect(s.pixels, cfg.scale) : Rect{0, 0, s.logicalW, s.logicalH};
            } catch (...) {
                // An exception leaving a thread function would end the program, so it is kept for
                // the calling thread. The remaining jobs still run.
                errors[i] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound. The
    // calling thread works too, so only n - 1 threads are started.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    // The results and errors may be read only after every worker has finished.
    for (auto& t : threads) t.join();
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
    return out;
}

// Copies the trimmed picture into the texture (turned a quarter clockwise when rotated)
// and extrudes its edge texels into the surrounding padding.
void blit(Rgba& tex, const Baked& b, const PackItem& it, int scale, int padding) {
    const Rgba& src = b.svg.pixels;
    const int sx0 = b.trim.x * scale, sy0 = b.trim.y * scale;
    const int iw = b.trim.w * scale, ih = b.trim.h * scale;  // picture size in texels
    // A quarter turn swaps the sides of the area taken up in the texture.
    const int rw = it.rotated ? ih : iw, rh = it.rotated ? iw : ih;
    const int dx0 = it.x * scale, dy0 = it.y * scale;
    // Between images each side fills only half the padding, so neighbours do not overwrite each
    // other: padding 2 at scale 2 is a gap of 4 texels, 2 for each. Where the texture's edge is no
    // farther than the padding, the fill runs right up to it.
    const int band = padding * scale / 2, edge = padding * scale;
    const int left = dx0 <= edge ? dx0 : band;
    const int top = dy0 <= edge ? dy0 : band;
    const int right = tex.w - (dx0 + rw) <= edge ? tex.w - (dx0 + rw) : band;
    const int bottom = tex.h - (dy0 + rh) <= edge ? tex.h - (dy0 + rh) : band;
    for (int ty = -top; ty < rh + bottom; ++ty)
        for (int tx = -left; tx < rw + right; ++tx) {
            // Positions in the surrounding band are clamped to the picture, which repeats its
            // nearest edge texel there.
            int cx = std::clamp(tx, 0, rw - 1), cy = std::clamp(ty, 0, rh - 1);
            // rotated clockwise: texture column cx shows picture row ih-1-cx, row cy shows column cy
            int px = it.rotated ? cy : cx;
            // For a picture 3 wide and 2 high, the turned area is 2 by 3, and its top-left texel
            // (0, 0) reads px 0, py 1: the picture's bottom-left corner.
            int py = it.rotated ? ih - 1 - cx : cy;
            const uint8_t* s = src.at(sx0 + px, sy0 + py);
            std::copy(s, s + 4, tex.at(dx0 + tx, dy0 + ty));
        }
}

void appendRect(std::string& o, const char* key, int x, int y, int w, int h) {
    o += "\"" + std::string(key) + "\":{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
         ",\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) + "}";
}

// Positions and sizes are logical pixels. A frame's w and h are those of the upright picture even
// when it is rotated, so a reader has to swap them to find the area in the texture.
std::string describe(const std::vector<PackItem>& items, const std::vector<Baked>& baked, const PackResult& size,
                     int scale) {
    std::string o = "{\"frames\":{\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const auto& b = baked[i];
        o += "\"" + it.name + "\":{";
        appendRect(o, "frame", it.x, it.y, b.trim.w, b.trim.h);
        o += std::string(",\"rotated\":") + (it.rotated ? "true" : "false") + ",";
        appendRect(o, "spriteSourceSize", b.trim.x, b.trim.y, b.trim.w, b.trim.h);
        o += ",\"sourceSize\":{\"w\":" + std::to_string(b.svg.logicalW) + ",\"h\":" + std::to_string(b.svg.logicalH) +
             "},\"pivot\":{\"x\":" + formatNumber(b.svg.pivotX, 6) + ",\"y\":" + formatNumber(b.svg.pivotY, 6) + "}}";
        o += i + 1 < items.size() ? ",\n" : "\n";
    }
    o += "},\"meta\":{\"size\":{\"w\":" + std::to_string(size.width) + ",\"h\":" + std::to_string(size.height) +
         "},\"scale\":" + std::to_string(scale) + "}}\n";
    return o;
}

// The bytes go to a ".part" file beside the target, so a failed write leaves the previous target
// in place. The inner block closes the stream before the rename.
void writeFileAtomically(const fs::path& target, const std::string& bytes) {
    fs::path tmp = target;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())))
            throw BakeError(target.string(), "cannot write");
    }
    fs::rename(tmp, target);
}

// Callback for stb_image_write; ctx is the string that collects the encoded bytes.
void pngToString(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}

// Flat art mostly deflates smaller with unfiltered rows, shaded art with the
// writer's choice of filter per row: both are encoded and the smaller file kept.
std::string encodePng(const Rgba& tex, const std::string& atlas) {
    std::string best;
    stbi_write_png_compression_level = 9;
    // -1 lets the writer choose a filter per row, 0 forces unfiltered rows. On equal sizes the
    // first result stays.
    for (int filter : {-1, 0}) {
        stbi_write_force_png_filter = filter;
        std::string png;
        const bool ok = stbi_write_png_to_func(pngToString, &png, tex.w, tex.h, 4, tex.px.data(), tex.w * 4) != 0;
        // The filter setting is a global of the library, so it is put back before the error check
        // can throw.
        stbi_write_force_png_filter = -1;
        if (!ok) throw BakeError(atlas, "cannot encode the texture");
        if (best.empty() || png.size() < best.size()) best.swap(png);
    }
    return best;
}

}  // namespace

BakeSummary bakeAtlas(const fs::path& atlasDir, const fs::path& assetDir, int maxScale) {
    const std::string atlas = atlasDir.filename().string();
    const fs::path cfgPath = atlasDir / "atlas.json";
    AtlasConfig cfg = parseAtlasConfig(readText(cfgPath), cfgPath.string());
    // maxScale can only lower the configured scale: 4 with a maxScale of 2 gives 2, and a maxScale
    // below 1 counts as 1. This has to come before rendering, because trimming, packing, copying
    // and the description all use the same scale.
    cfg.scale = std::clamp(cfg.scale, 1, std::max(1, maxScale));
    const std::vector<Job> jobs = collectJobs(atlasDir);
    const std::vector<Baked> baked = renderAll(jobs, cfg);

    std::vector<PackItem> items(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        items[i].name = jobs[i].name;
        items[i].w = baked[i].trim.w;
        items[i].h = baked[i].trim.h;
        items[i].mayRotate = cfg.mayRotate(jobs[i].name);
        items[i].bottom = cfg.onBottom(jobs[i].name);
    }
    // Phones sample textures up to 4096 texels a side, so the logical size is capped at 4096 / scale.
    const PackResult size =
        pack(items, {cfg.width.value_or(0), cfg.padding, kMaxTexels / cfg.scale, cfg.repeat}, cfgPath.string());

    // The packed size is logical: 512 by 256 at scale 2 makes a texture of 1024 by 512 texels.
    Rgba tex(size.width * cfg.scale, size.height * cfg.scale);
    for (size_t i = 0; i < items.size(); ++i) blit(tex, baked[i], items[i], cfg.scale, cfg.padding);

    // Encoding comes before any output is touched, so a failure up to here leaves the earlier
    // files as they were.
    const std::string png = encodePng(tex, atlas);

    fs::create_directories(assetDir / "text");
    fs::create_directories(assetDir / "textures");
    writeFileAtomically(assetDir / "textures" / (atlas + ".png"), png);
    writeFileAtomically(assetDir / "text" / (atlas + ".json"), describe(items, baked, size, cfg.scale));
    return {atlas, size.width, size.height, cfg.scale, int(items.size())};
}

}  // namespace bake
