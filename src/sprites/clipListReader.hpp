#pragma once
// Reads a clip list (assets/clips/<library>.json):
//   {"jsonFile": "<atlas>", "pixelsPerUnit": 240,
//    "clips": [{"clipName": "...", "imageFileName": "name#",
//               "frames": [0, 1, ...]  or  "frameRange": [first, last],
//               "eventInts": [...], "framesPerSeconds": 30}, ...]}
// "pixelsPerUnit", "eventInts" and "framesPerSeconds" are optional.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sprites/movieClip.hpp"

namespace game {

struct clipList {
    std::string jsonFile;
    int32_t pixelsPerUnit = 240;
    std::vector<movieClip> clips;
};

/// Parses a clip list; on failure returns nullopt and says why in `error`
/// (with the clip's index when one clip is at fault).
std::optional<clipList> readClipList(std::string_view text, std::string& error);

}  // namespace game
