/*
 * Holds a texture's size, its origin and, for generated art, its pixels, while the GPU handle
 * belongs to one object and is not shared by copies. File art starts from fromFile() with an empty
 * rgba; withPixels() decodes it into a separate object for code that reads texels. Destruction
 * passes a live handle to the release function set through setGpuRelease().
 */
#include "platform/Texture.hpp"

#include <algorithm>

#include "platform/TextureDecoder.hpp"
#include "stb_image.h"

namespace platform {
namespace {
Texture::ReleaseFn gRelease = nullptr;
}

// gpuHandle, gpuDirty and opaque keep their defaults, so two objects cannot release the same
// handle.
Texture::Texture(const Texture& o)
    : name(o.name),
      width(o.width),
      height(o.height),
      repeat(o.repeat),
      placeholder(o.placeholder),
      source(o.source),
      rgba(o.rgba) {}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    name = o.name;
    width = o.width;
    height = o.height;
    repeat = o.repeat;
    placeholder = o.placeholder;
    source = o.source;
    rgba = o.rgba;
    // This object keeps its own handle across the assignment; the flag marks what that handle
    // holds as outdated.
    gpuDirty = true;
    return *this;
}

Texture::~Texture() {
    if (gpuHandle && gRelease) gRelease(gpuHandle);
}

std::shared_ptr<Texture> Texture::solid(std::string name, int w, int h, uint32_t rgba) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < t->rgba.size(); i += 4) {
        // The colour is packed as 0xRRGGBBAA: 0xFF800040 is stored as the bytes FF, 80, 00, 40.
        t->rgba[i] = uint8_t(rgba >> 24);
        t->rgba[i + 1] = uint8_t(rgba >> 16);
        t->rgba[i + 2] = uint8_t(rgba >> 8);
        t->rgba[i + 3] = uint8_t(rgba);
    }
    return t;
}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file, std::string name) {
    DecodedImage img = decodePng(file);
    if (!img) return nullptr;
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = img.width;
    t->height = img.height;
    t->source = file;
    t->rgba.assign(img.pixels.get(), img.pixels.get() + size_t(img.width) * size_t(img.height) * 4);
    return t;
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& file, std::string name) {
    int w = 0, h = 0, n = 0;
    // stbi_info parses the header without decoding pixels.
    if (!stbi_info(file.string().c_str(), &w, &h, &n) || w <= 0 || h <= 0) return nullptr;
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->source = file;
    return t;
}

std::shared_ptr<Texture> Texture::withPixels() const {
    if (!rgba.empty() || source.empty()) return std::make_shared<Texture>(*this);
    auto t = loadPng(source, name);
    if (t) {
        // loadPng() builds a fresh texture, so the settings that do not come from the file are
        // carried over.
        t->repeat = repeat;
        t->placeholder = placeholder;
    }
    return t;
}

uint32_t Texture::texelAt(float u, float v) const {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return 0;
    // With width 4, u = 0.5 gives column 2, and u = 1 gives 4, which the clamp brings back to 3.
    int x = std::clamp(int(u * float(width)), 0, width - 1);
    int yFromBottom = std::clamp(int(v * float(height)), 0, height - 1);
    // Rows are stored from the top, so v = 0 reads row height - 1.
    const uint8_t* p = &rgba[(size_t(height - 1 - yFromBottom) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void Texture::setGpuRelease(ReleaseFn fn) { gRelease = fn; }

}  // namespace platform
