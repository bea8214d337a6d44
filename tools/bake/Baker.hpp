#pragma once
// Bakes one atlas folder (atlas.json + *.svg) into text/<atlas>.json and
// textures/<atlas>.png under an asset folder. Same inputs give the same bytes.
#include <filesystem>
#include <string>

namespace bake {

struct BakeSummary {
    std::string atlas;
    int width = 0, height = 0;  ///< logical texture size
    int scale = 0;
    int images = 0;
};

/// Throws BakeError (file and reason) on any fault; nothing is written then.
/// `maxScale` caps the atlas's texture pixels per logical pixel: the game bakes
/// its art at the resolution its largest supported screen samples.
BakeSummary bakeAtlas(const std::filesystem::path& atlasDir, const std::filesystem::path& assetDir, int maxScale = 4);

}  // namespace bake
