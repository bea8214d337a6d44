#pragma once
// Building the class-wide tile sets of ground blocks and air cubes from the
// atlas "blocks_json" at 160 pixels per unit.
#include <span>
#include <string_view>
#include <vector>

#include "sprites/packerSpriteDef.hpp"

namespace game {

inline constexpr std::string_view blockAtlasName = "blocks_json";
inline constexpr int blockPixelsPerUnit = 160;

/// Makes the block atlas current and builds one definition per name, in order
/// (repeated names give repeated entries). `right` is filled when given.
void loadTileSets(std::span<const std::string_view> leftNames, std::span<const std::string_view> middleNames,
                  std::span<const std::string_view> rightNames, std::vector<packerSpriteDef>& left,
                  std::vector<packerSpriteDef>& middle, std::vector<packerSpriteDef>* right);

}  // namespace game
