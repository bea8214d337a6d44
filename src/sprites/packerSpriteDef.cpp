/*
 * Turns the images of the current atlas into mesh corners, texture coordinates and bounds.
 * setFileName parses a description into one process-wide record, which the constructor and the
 * static getters read, so a definition comes from whichever atlas was set last. A finished
 * definition holds its own numbers and does not change when another atlas is loaded. A failed load
 * is logged and leaves an empty image list; a missing or malformed image is logged too and becomes
 * a placeholder square.
 */
#include "sprites/packerSpriteDef.hpp"

#include <algorithm>
#include <optional>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"

namespace game {
namespace {

// The current atlas. `images` is the description's "frames" object.
struct currentAtlas {
    std::string fileName;
    int64_t textureWidth = 0;
    int64_t textureHeight = 0;
    atlasJson images = atlasJson::object();
    int32_t pixelsPerUnit = 240;
    float pixelsPerUnitDenom = 1.0f / 240.0f;
    bool loaded = false;  // setFileName has run at least once
};

currentAtlas& atlas() {
    static currentAtlas a;
    return a;
}

// Pixel values beyond this are not a texture layout; rejecting them keeps the
// integer sums below far from overflow.
constexpr int64_t kMaxPixels = int64_t(1) << 30;

// Gives no value for an absent key, a non-integer such as 12.0, or a number outside the pixel
// limit.
std::optional<int64_t> readInt(const atlasJson& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    int64_t v = 0;
    // Non-negative integers are stored unsigned. The limit is checked before the conversion,
    // because a value such as 2^64 - 1 would turn into -1 and pass the range test below.
    if (it->is_number_unsigned()) {
        uint64_t u = it->get<uint64_t>();
        if (u > uint64_t(kMaxPixels)) return std::nullopt;
        v = int64_t(u);
    } else {
        v = it->get<int64_t>();
    }
    if (v < -kMaxPixels || v > kMaxPixels) return std::nullopt;
    return v;
}

std::optional<float> readNumber(const atlasJson& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

const atlasJson* child(const atlasJson& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_object()) return nullptr;
    return &*it;
}

struct rect {
    int64_t x = 0, y = 0, w = 0, h = 0;
};

// On false, out may already hold a width and height, so the caller must discard it. withOrigin is
// off for sizes that have no x and y.
bool readRect(const atlasJson& entry, const char* key, bool withOrigin, rect& out) {
    const atlasJson* r = child(entry, key);
    if (!r) return false;
    auto w = readInt(*r, "w"), h = readInt(*r, "h");
    if (!w || !h) return false;
    out.w = *w;
    out.h = *h;
    if (withOrigin) {
        auto x = readInt(*r, "x"), y = readInt(*r, "y");
        if (!x || !y) return false;
        out.x = *x;
        out.y = *y;
    }
    return true;
}

// Keeps the file name and scale, so later error lines still name the atlas and placeholders keep
// their size.
void failLoad(currentAtlas& a) {
    a.images = atlasJson::object();
    a.textureWidth = 0;
    a.textureHeight = 0;
}

}  // namespace

bool packerSpriteDef::setFileName(std::string_view value, int32_t inPixelsPerUnit) {
    currentAtlas& a = atlas();
    // Set before anything can fail, so the constructor does not retry a failed load for each
    // definition.
    a.loaded = true;
    a.fileName = std::string(value);
    a.pixelsPerUnit = inPixelsPerUnit;
    a.pixelsPerUnitDenom = 1.0f / float(inPixelsPerUnit);

    auto text = platform::Resources::text(value);
    if (!text) {
        platform::Log::error("texture " + a.fileName + " does not exist");
        failLoad(a);
        return false;
    }
    // With exceptions switched off, malformed text gives a discarded value, which is tested below,
    // instead of a throw.
    atlasJson doc = atlasJson::parse(*text, nullptr, false);
    const char* problem = nullptr;
    const atlasJson* frames = nullptr;
    std::optional<int64_t> w, h;
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "not a JSON object";
    } else if (!(frames = child(doc, "frames"))) {
        problem = "no \"frames\" object";
    } else if (const atlasJson* meta = child(doc, "meta"); !meta || !child(*meta, "size")) {
        problem = "no \"meta\" / \"size\"";
    } else {
        const atlasJson& size = *child(*meta, "size");
        w = readInt(size, "w");
        h = readInt(size, "h");
        if (!w || !h || *w <= 0 || *h <= 0) problem = "\"meta\" / \"size\" is not a positive integer size";
    }
    if (problem) {
        platform::Log::error("texture " + a.fileName + " cannot be read: " + problem);
        failLoad(a);
        return false;
    }
    // Moves the object out of doc, after which the pointers child() returned must not be used; w
    // and h are copies.
    a.images = std::move(doc["frames"]);
    a.textureWidth = *w;
    a.textureHeight = *h;
    return true;
}

std::vector<std::string> packerSpriteDef::getAllImageNames(std::string_view startsWith) {
    std::vector<std::string> names;
    for (auto it = atlas().images.begin(); it != atlas().images.end(); ++it)
        if (std::string_view(it.key()).starts_with(startsWith)) names.push_back(it.key());
    // The ordered map already yields ascending byte order; sort keeps that a
    // property of this function rather than of the container.
    std::sort(names.begin(), names.end());
    return names;
}

const std::string& packerSpriteDef::fileName() { return atlas().fileName; }
int64_t packerSpriteDef::textureWidth() { return atlas().textureWidth; }
int64_t packerSpriteDef::textureHeight() { return atlas().textureHeight; }
int32_t packerSpriteDef::pixelsPerUnit() { return atlas().pixelsPerUnit; }
float packerSpriteDef::pixelsPerUnitDenom() { return atlas().pixelsPerUnitDenom; }
size_t packerSpriteDef::imageCount() { return atlas().images.size(); }
// Tests the exact key. Unlike the constructor it does not try the ".tif" form, so an image stored
// as "a.tif" is not found here as "a".
bool packerSpriteDef::hasImage(std::string_view name) {
    return atlas().images.find(std::string(name)) != atlas().images.end();
}

// Also clears the loaded flag, so the next definition built without setFileName loads again.
void packerSpriteDef::resetCurrentAtlas() { atlas() = currentAtlas{}; }

packerSpriteDef::packerSpriteDef(std::string_view imageName) {
    currentAtlas& a = atlas();
    if (!a.loaded) setFileName(a.fileName, a.pixelsPerUnit);

    // Name resolution: an entry "<name>.tif" wins over "<name>".
    std::string name = std::string(imageName) + ".tif";
    auto it = a.images.find(name);
    if (it == a.images.end()) {
        name = std::string(imageName);
        it = a.images.find(name);
    }
    if (it == a.images.end()) {
        // The number in brackets is the atlas's image count; 0 points to a failed or empty atlas
        // rather than one missing name.
        platform::Log::error("image " + name + " does not exist in file " + a.fileName + " (" +
                             std::to_string(a.images.size()) + ")");
        buildPlaceholder(std::move(name));
        return;
    }

    const atlasJson& entry = *it;
    rect frame, source, trimmed;
    // frame is the image's place in the texture, source its untrimmed size, and trimmed the place
    // of the kept part within that size. All three are required.
    bool ok = entry.is_object() && readRect(entry, "frame", true, frame) &&
              readRect(entry, "sourceSize", false, source) && readRect(entry, "spriteSourceSize", true, trimmed);
    float px = 0.5f, py = 0.5f;
    bool isRotated = false;
    if (ok) {
        // "pivot" and "rotated" default to the centre and unturned when absent.
        if (auto p = entry.find("pivot"); p != entry.end()) {
            auto x = p->is_object() ? readNumber(*p, "x") : std::nullopt;
            auto y = p->is_object() ? readNumber(*p, "y") : std::nullopt;
            // A pivot that is present but lacks a numeric x or y makes the whole entry malformed;
            // just an absent one falls back to the centre.
            ok = x && y;
            if (ok) px = *x, py = *y;
        }
        if (auto r = entry.find("rotated"); ok && r != entry.end()) {
            ok = r->is_boolean();
            if (ok) isRotated = r->get<bool>();
        }
    }
    // No member has been set up to here, so the placeholder starts from the defaults and not from
    // a half-read entry.
    if (!ok) {
        platform::Log::error("image " + name + " in file " + a.fileName + " has a malformed entry");
        buildPlaceholder(std::move(name));
        return;
    }

    rotated = isRotated;
    flipped = isRotated;

    // Edge inset by name, cut off both opposite edges.
    int64_t ix = 0, iy = 0;
    if (name.starts_with("aircube_")) {
        ix = 1;
        iy = 1;
    } else if (name.starts_with("store_edges_")) {
        iy = 3;
    }

    // Texture coordinates: integer sums first, then to float and divide.
    const float W = float(a.textureWidth);
    const float H = float(a.textureHeight);
    const int64_t x = frame.x, y = frame.y, w = frame.w, h = frame.h;
    if (!rotated) {
        float uL = float(x + ix) / W;
        // The inset moves both edges inwards: x 100, w 50 and ix 1 span pixels 101 to 149.
        float uR = float(x + ix + w - 2 * ix) / W;
        // The description counts y downwards from the top while v grows upwards, hence the
        // subtraction: y 0 gives v 1.
        float vT = 1.0f - float(y + iy) / H;
        float vB = 1.0f - float(y + iy + h - 2 * iy) / H;
        uvs = {platform::Vec2(uL, vB), platform::Vec2(uR, vB), platform::Vec2(uL, vT), platform::Vec2(uR, vT)};
    } else {
        // The image's width runs down the texture and its height across.
        float uL = float(x + iy) / W;
        float uR = float(x + iy + h - 2 * iy) / W;
        float vT = 1.0f - float(y + ix) / H;
        float vB = 1.0f - float(y + ix + w - 2 * ix) / H;
        // The order must match positions: bottom left, bottom right, top left, top right. Going
        // right along the image goes down the texture, and going up goes right, which is also why
        // ix and iy trade places above.
        uvs = {platform::Vec2(uL, vT), platform::Vec2(uL, vB), platform::Vec2(uR, vT), platform::Vec2(uR, vB)};
    }

    const float d = a.pixelsPerUnitDenom;
    const float sW = float(source.w), sH = float(source.h);
    // Offset from the pivot point to the centre of the untrimmed image, in units. A pivot x of 0
    // on a 240-pixel width at 240 pixels per unit gives 120 * 0.5 * 2 / 240 = 0.5, and 0.5 gives
    // 0. The y sign is reversed because pivot y counts downwards.
    pivot = platform::Vec2((sW * 0.5f) * (0.5f - px) * 2.0f * d, (sH * 0.5f) * (0.5f - py) * (-2.0f) * d);

    // Places the trimmed part inside the untrimmed image, so frames trimmed differently stay
    // aligned. With a centred pivot, source width 100, trimmed x 10 and w 60, the quad runs from
    // -40 to 20 pixels, times d.
    float left = pivot.x + (float(trimmed.x + ix) - sW * 0.5f) * d;
    float right = left + float(trimmed.w - 2 * ix) * d;
    float top = pivot.y + (sH * 0.5f - float(trimmed.y + iy)) * d;
    float bottom = top - float(trimmed.h - 2 * iy) * d;
    positions = {platform::Vec2(left, bottom), platform::Vec2(right, bottom), platform::Vec2(left, top),
                 platform::Vec2(right, top)};

    // Half the longer untrimmed side, not the half diagonal, so the corners can lie outside this
    // radius.
    radius = std::max(sW * 0.5f, sH * 0.5f) * d;
    halfOrigWidth = sW * 0.5f * d;
    halfOrigHeight = sH * 0.5f * d;
    halfWidth = float(trimmed.w - 2 * ix) * 0.5f * d;
    halfHeight = float(trimmed.h - 2 * iy) * 0.5f * d;

    // bounds follows the drawn quad, after trimming and inset; boundsOrig covers the untrimmed
    // image.
    bounds.center = platform::Vec3((left + right) * 0.5f, (bottom + top) * 0.5f, 0);
    bounds.size = platform::Vec3(right - left, top - bottom, 0);
    boundsOrig.center = platform::Vec3(pivot.x, pivot.y, 0);
    boundsOrig.size = platform::Vec3(2 * halfOrigWidth, 2 * halfOrigHeight, 0);

    nameForDebug = std::move(name);
}

void packerSpriteDef::buildPlaceholder(std::string name) {
    // A 64-pixel square at the current scale, centred on the pivot, showing
    // the whole texture (the movie swaps in a checker material for it).
    const float half = 32.0f * atlas().pixelsPerUnitDenom;
    uvs = {platform::Vec2(0, 0), platform::Vec2(1, 0), platform::Vec2(0, 1), platform::Vec2(1, 1)};
    positions = {platform::Vec2(-half, -half), platform::Vec2(half, -half), platform::Vec2(-half, half),
                 platform::Vec2(half, half)};
    radius = halfOrigWidth = halfOrigHeight = halfWidth = halfHeight = half;
    bounds.size = boundsOrig.size = platform::Vec3(2 * half, 2 * half, 0);
    nameForDebug = std::move(name);
    isPlaceholder = true;
}

}  // namespace game
