#pragma once
// Builds small atlas descriptions in memory and registers them as text
// resources, so each test states exactly the entries it reads.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace fixture {

struct image {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;        // texture rectangle (image's own w, h)
    int sx = 0, sy = 0, sw = -1, sh = -1;  // trimmed rectangle; -1 = untrimmed
    int sourceW = -1, sourceH = -1;        // canvas; -1 = same as w, h
    double px = 0.5, py = 0.5;
    bool rotated = false;
};

inline std::string atlasText(int textureW, int textureH, const std::vector<image>& images) {
    nlohmann::json frames = nlohmann::json::object();
    for (const image& i : images) {
        const int sW = i.sourceW < 0 ? i.w : i.sourceW, sH = i.sourceH < 0 ? i.h : i.sourceH;
        const int sw = i.sw < 0 ? i.w : i.sw, sh = i.sh < 0 ? i.h : i.sh;
        frames[i.name] = {{"frame", {{"x", i.x}, {"y", i.y}, {"w", i.w}, {"h", i.h}}},
                          {"rotated", i.rotated},
                          {"trimmed", sw != sW || sh != sH},
                          {"spriteSourceSize", {{"x", i.sx}, {"y", i.sy}, {"w", sw}, {"h", sh}}},
                          {"sourceSize", {{"w", sW}, {"h", sH}}},
                          {"pivot", {{"x", i.px}, {"y", i.py}}}};
    }
    nlohmann::json doc = {{"frames", frames}, {"meta", {{"size", {{"w", textureW}, {"h", textureH}}}}}};
    return doc.dump();
}

/// Registers the atlas as text resource `name`.
inline void addAtlas(const std::string& name, int textureW, int textureH, const std::vector<image>& images) {
    platform::Resources::overrideText(name, atlasText(textureW, textureH, images));
}

/// Clears resources, the current atlas and the log capture around each test.
struct scope {
    scope() {
        platform::Resources::clearOverrides();
        game::packerSpriteDef::resetCurrentAtlas();
        platform::Log::setQuiet(true);
        platform::Log::beginCapture();
    }
    ~scope() {
        platform::Log::endCapture();
        platform::Log::setQuiet(false);
        platform::Resources::clearOverrides();
        game::packerSpriteDef::resetCurrentAtlas();
    }
};

}  // namespace fixture
