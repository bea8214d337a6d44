#include "platform/Texture.hpp"

namespace platform {
namespace {
Texture::ReleaseFn gRelease = nullptr;
}

Texture::Texture(const Texture& o)
    : name(o.name), width(o.width), height(o.height), repeat(o.repeat), placeholder(o.placeholder), rgba(o.rgba) {}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    name = o.name;
    width = o.width;
    height = o.height;
    repeat = o.repeat;
    placeholder = o.placeholder;
    rgba = o.rgba;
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
        t->rgba[i] = uint8_t(rgba >> 24);
        t->rgba[i + 1] = uint8_t(rgba >> 16);
        t->rgba[i + 2] = uint8_t(rgba >> 8);
        t->rgba[i + 3] = uint8_t(rgba);
    }
    return t;
}

void Texture::setGpuRelease(ReleaseFn fn) { gRelease = fn; }

}  // namespace platform
