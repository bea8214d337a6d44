#pragma once
// A texture by name. Art from a PNG file keeps only its size and file here: the
// video backend decodes the pixels when it uploads them and frees them after,
// so headless runs never decode and windowed runs hold no CPU copy. Textures
// made in code (generated art, tests) keep their pixels in `rgba`. Pixels are
// RGBA8 with the first row at the top of the image; texture v = 0 is the
// bottom of the image.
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
    bool repeat = false;             ///< wrap mode: repeat (background) or clamp
    bool placeholder = false;        ///< true when the file was missing
    std::filesystem::path source;    ///< PNG the pixels are decoded from when `rgba` is empty
    std::vector<uint8_t> rgba;       ///< pixels made in code; empty for file art
    mutable uint32_t gpuHandle = 0;  ///< owned by the video backend
    mutable bool gpuDirty = true;    ///< set after changing rgba to upload again
    mutable bool opaque = false;     ///< every texel has alpha 255 (known once uploaded)

    Texture() = default;
    /// Copies the pixels and the file, never the GPU handle (the copy uploads its own).
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    /// Hands a GPU handle back to the video backend that made it.
    ~Texture();

    /// A w × h texture of one colour (RGBA8), for generated art and tests.
    static std::shared_ptr<Texture> solid(std::string name, int w, int h, uint32_t rgba);

    /// Decodes a PNG file (RGBA8) into `rgba`; nullptr when it cannot be read.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file, std::string name);
    /// Reads only a PNG file's size; the pixels are decoded at upload. nullptr
    /// when the file is missing or not an image.
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& file, std::string name);
    /// A copy that holds its pixels, decoding the file if need be (tests and
    /// tools that read texels); nullptr when the file cannot be decoded.
    std::shared_ptr<Texture> withPixels() const;

    /// Pixel (RGBA8 packed as 0xRRGGBBAA) at texture coordinates uv, nearest
    /// texel, clamped: v = 0 is the bottom row of the image. 0 without pixels.
    uint32_t texelAt(float u, float v) const;

    /// The backend that uploads textures registers how handles are released; null
    /// (the default, headless) means there is nothing to release.
    using ReleaseFn = void (*)(uint32_t handle);
    static void setGpuRelease(ReleaseFn fn);
};

}  // namespace platform
