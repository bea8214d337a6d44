/*
 * Reads baked PNGs into memory and gives every AtlasFolder its own directory under the system's
 * temporary folder, deleted with the object.
 */
#include "BakeFixture.hpp"

#include <unistd.h>

#include "stb_image.h"

namespace baketest {

Texels loadPng(const fs::path& p) {
    Texels t;
    int comp = 0;
    unsigned char* data = stbi_load(p.string().c_str(), &t.w, &t.h, &comp, 4);
    // A failed decode leaves px empty, so at() has nothing to point into.
    if (data) {
        t.px.assign(data, data + size_t(t.w) * size_t(t.h) * 4);
        stbi_image_free(data);
    }
    return t;
}

AtlasFolder::AtlasFolder(const std::string& atlas) {
    // Process id and counter keep parallel test processes and repeated atlas names apart.
    static int serial = 0;
    root_ = fs::temp_directory_path() / ("bake_test_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    dir_ = root_ / atlas;
    fs::create_directories(dir_);
}

AtlasFolder::~AtlasFolder() {
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing here.
    fs::remove_all(root_, ec);
}

void AtlasFolder::add(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / file, std::ios::binary) << text;
}

game::atlasJson AtlasFolder::description(const fs::path& out) const {
    return game::atlasJson::parse(readBytes(out / "text" / (dir_.filename().string() + ".json")));
}

}  // namespace baketest
