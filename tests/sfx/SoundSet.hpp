// The descriptions under assets/sound/, found the way the build finds them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sfxtest {

struct Description {
    std::string clip;  // file name without ".json": the clip name
    std::filesystem::path path;
};

inline std::vector<Description> allDescriptions() {
    std::vector<Description> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(BALL_SOURCE_DIR) + "/assets/sound"))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back({e.path().stem().string(), e.path()});
    return out;
}

}  // namespace sfxtest
