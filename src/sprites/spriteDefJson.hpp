#pragma once
// A sprite definition as a JSON object (for ball-tool and for inspecting art):
// {"name", "uvs", "positions", "pivot", "rotated", "flipped", "radius",
//  "halfOrigWidth", "halfOrigHeight", "halfWidth", "halfHeight",
//  "bounds": {"center", "size"}, "boundsOrig": {"center", "size"}}.
// Floats print as the shortest decimal that reads back as the same float.
#include <string>

#include "sprites/packerSpriteDef.hpp"

namespace game {

std::string spriteDefJson(const packerSpriteDef& def);

}  // namespace game
