/*
 * Turns SVG text into a straight-alpha RGBA picture. renderSvg takes the pivot from the raw text,
 * lets librsvg parse the document, checks the canvas size, draws onto a Cairo surface and converts
 * the pixels. The library objects sit in unique_ptrs with the deleters defined here, so a throw at
 * a later step still releases them.
 */
#include "Svg.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "BakeError.hpp"

namespace bake {
namespace {

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct PivotPx {
    double x, y;
};

// Reads data-pivot="x y" (canvas px, y from the top) from the root <svg> element.
std::optional<PivotPx> readPivot(const std::string& text, const std::string& file) {
    size_t root = text.find("<svg");
    if (root == std::string::npos) throw BakeError(file, "no <svg> root element");
    // The search for the attribute stops at the first '>', so a data-pivot on a later element is
    // not picked up.
    size_t end = text.find('>', root);
    std::string tag = text.substr(root, end == std::string::npos ? std::string::npos : end - root);
    size_t at = tag.find("data-pivot=");
    if (at == std::string::npos) return std::nullopt;
    // Skips the 11 characters of "data-pivot=" to reach the opening quote; the same quote
    // character must close the value.
    size_t q = at + 11;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) throw BakeError(file, "data-pivot must be quoted");
    size_t qEnd = tag.find(tag[q], q + 1);
    std::string value = tag.substr(q + 1, qEnd == std::string::npos ? std::string::npos : qEnd - q - 1);
    double x = 0, y = 0;
    char rest = 0;
    // The extra %c detects trailing text: "10 20 px" converts three items and is refused, while
    // trailing spaces pass. The finite checks are needed because %lf also accepts "inf" and "nan".
    if (std::sscanf(value.c_str(), "%lf %lf %c", &x, &y, &rest) != 2 || !std::isfinite(x) || !std::isfinite(y))
        throw BakeError(file, "data-pivot must be two numbers \"x y\", got \"" + value + "\"");
    return PivotPx{x, y};
}

}  // namespace

RenderedSvg renderSvg(const std::string& text, int scale, const std::string& file) {
    RenderedSvg out;
    const std::optional<PivotPx> pivot = readPivot(text, file);

    GError* err = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err));
    if (!handle) {
        std::string msg = err ? err->message : "cannot parse";
        if (err) g_error_free(err);
        throw BakeError(file, "malformed SVG: " + msg);
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h))
        throw BakeError(file, "the root element needs width and height in px");
    // Whole sizes make the int conversions below exact, and the lower bound of 1 keeps the pivot
    // divisions away from zero.
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || w != std::floor(w) || h != std::floor(h))
        throw BakeError(file, "width and height must be whole pixels between 1 and 4096");
    out.logicalW = int(w);
    out.logicalH = int(h);
    // data-pivot is given in canvas px; the description wants fractions of the canvas
    if (pivot) {
        // A pivot at x = 16 on a canvas 64 wide becomes 0.25; without the attribute the defaults
        // of 0.5 stay.
        out.pivotX = pivot->x / out.logicalW;
        out.pivotY = pivot->y / out.logicalH;
    }

    const int pw = out.logicalW * scale, ph = out.logicalH * scale;
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
    std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
    // The viewport covers the scaled surface, so librsvg scales the shapes themselves rather than
    // enlarging a finished bitmap.
    RsvgRectangle viewport{0, 0, double(pw), double(ph)};
    // err is still null here, as GLib requires, because a failed parse has already thrown.
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
        std::string msg = err ? err->message : "render failed";
        if (err) g_error_free(err);
        throw BakeError(file, "cannot render: " + msg);
    }
    // Drawing may still be pending; Cairo requires a flush before the pixel memory is read
    // directly.
    cairo_surface_flush(surface.get());

    // Cairo stores premultiplied BGRA in native-endian words; turn it into straight RGBA.
    out.pixels = Rgba(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The stride is in bytes and may include padding, so rows are found through it and not through
    // pw * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < ph; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < pw; ++x) {
            uint32_t v = row[x];
            uint32_t a = v >> 24;
            uint8_t* p = out.pixels.at(x, y);
            // Transparent pixels keep the zeros that Rgba starts with, and the division by alpha
            // below never sees 0.
            if (a == 0) continue;
            // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128.
            // The cap stops a channel above its alpha from wrapping in uint8_t.
            auto un = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            p[0] = un((v >> 16) & 255);
            p[1] = un((v >> 8) & 255);
            p[2] = un(v & 255);
            p[3] = uint8_t(a);
        }
    }
    return out;
}

}  // namespace bake
