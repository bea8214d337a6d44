// bake [--max-scale N] ATLAS_DIR... ASSET_DIR: bakes each atlas folder into the
// asset folder, at no more than N texture pixels per logical pixel.
// bake --icon SVG SIZE PNG: draws the desktop icon from one picture of the art.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "BakeError.hpp"
#include "Baker.hpp"
#include "Icon.hpp"

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--icon") == 0) {
        try {
            bake::bakeIcon(argv[2], std::atoi(argv[3]), argv[4]);
            return 0;
        } catch (const bake::BakeError& e) {
            std::fprintf(stderr, "bake: error: %s: %s\n", e.file.c_str(), e.reason.c_str());
            return 1;
        }
    }
    int first = 1, maxScale = 4;
    if (argc > 2 && std::strcmp(argv[1], "--max-scale") == 0) {
        maxScale = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first < 2 || maxScale < 1) {
        std::fprintf(stderr, "usage: bake [--max-scale N] ATLAS_DIR... ASSET_DIR\n");
        return 2;
    }
    const std::filesystem::path assetDir = argv[argc - 1];
    for (int i = first; i < argc - 1; ++i) {
        try {
            auto s = bake::bakeAtlas(argv[i], assetDir, maxScale);
            std::printf("bake: %s %dx%d (x%d), %d images\n", s.atlas.c_str(), s.width, s.height, s.scale, s.images);
        } catch (const bake::BakeError& e) {
            std::fprintf(stderr, "bake: error: %s: %s\n", e.file.c_str(), e.reason.c_str());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bake: error: %s: %s\n", argv[i], e.what());
            return 1;
        }
    }
    return 0;
}
