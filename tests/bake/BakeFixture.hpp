/*
 * Carries one atlas through a test: an AtlasFolder is made, files are added, bake() writes to a
 * chosen output folder, and description() and loadPng() read that output back. Output placed under
 * root() disappears with the AtlasFolder.
 */
#pragma once
// A throw-away atlas folder for baker tests: write a few SVG files and an atlas.json,
// bake them, and read the description and texture back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Baker.hpp"
#include "sprites/atlasJson.hpp"

namespace baketest {

namespace fs = std::filesystem;

// extra lands directly after the height attribute, so it must begin with a space.
inline std::string svg(int w, int h, const std::string& body, const std::string& extra = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"" + extra + ">" + body + "</svg>";
}

// A file that can't be opened gives an empty string, not an error.
inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Texels {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // Four bytes per texel, row by row: with w = 10, at(3, 2) is byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

Texels loadPng(const fs::path& p);

class AtlasFolder {
public:
    explicit AtlasFolder(const std::string& atlas);
    ~AtlasFolder();
    AtlasFolder(const AtlasFolder&) = delete;
    AtlasFolder& operator=(const AtlasFolder&) = delete;

    void add(const std::string& file, const std::string& text);
    bake::BakeSummary bake(const fs::path& out) const { return bake::bakeAtlas(dir_, out); }
    game::atlasJson description(const fs::path& out) const;
    const fs::path& dir() const { return dir_; }
    const fs::path& root() const { return root_; }

private:
    fs::path root_, dir_;
};

}  // namespace baketest
