#pragma once
// A texture loaded from a PNG by name. Pixels stay on the CPU (RGBA8, first row
// = top of the image); the GL backend uploads them on first use. Texture v = 0
// is the bottom of the image.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    bool repeat = false;      ///< wrap mode: repeat (background) or clamp
    bool placeholder = false; ///< true when the file was missing
    std::vector<uint8_t> rgba;
    mutable uint32_t gpuHandle = 0;  ///< owned by the video backend
    mutable bool gpuDirty = true;    ///< set after changing rgba to upload again

    Texture() = default;
    /// Copies the pixels, never the GPU handle (the copy uploads its own).
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    /// Hands a GPU handle back to the video backend that made it.
    ~Texture();

    /// A w × h texture of one colour (RGBA8), for generated art and tests.
    static std::shared_ptr<Texture> solid(std::string name, int w, int h, uint32_t rgba);

    /// Decodes a PNG file (RGBA8); nullptr when it cannot be read.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file, std::string name);

    /// Pixel (RGBA8 packed as 0xRRGGBBAA) at texture coordinates uv, nearest
    /// texel, clamped: v = 0 is the bottom row of the image.
    uint32_t texelAt(float u, float v) const;
    /// The pixels with the bottom row first, as GL expects them so that v = 0
    /// samples the bottom of the image. Written into `out` (resized to fit).
    void copyRowsBottomUp(std::vector<uint8_t>& out) const;

    /// The backend that uploads textures registers how handles are released; null
    /// (the default, headless) means there is nothing to release.
    using ReleaseFn = void (*)(uint32_t handle);
    static void setGpuRelease(ReleaseFn fn);
};

}  // namespace platform
