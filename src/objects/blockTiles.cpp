#include "objects/blockTiles.hpp"

namespace game {
namespace {
void build(std::span<const std::string_view> names, std::vector<packerSpriteDef>& out) {
    out.clear();
    out.reserve(names.size());
    for (std::string_view n : names) out.emplace_back(n);
}
}  // namespace

void loadTileSets(std::span<const std::string_view> leftNames, std::span<const std::string_view> middleNames,
                  std::span<const std::string_view> rightNames, std::vector<packerSpriteDef>& left,
                  std::vector<packerSpriteDef>& middle, std::vector<packerSpriteDef>* right) {
    packerSpriteDef::setFileName(blockAtlasName, blockPixelsPerUnit);
    build(leftNames, left);
    build(middleNames, middle);
    if (right) build(rightNames, *right);
}

}  // namespace game
