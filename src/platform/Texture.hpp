#pragma once
// A texture loaded from a PNG by name. Pixels stay on the CPU (RGBA8, first row
// = top of the image); the GL backend uploads them on first use. Texture v = 0
// is the bottom of the image.
#include <cstdint>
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
    mutable bool gpuDirty = true;
};

}  // namespace platform
