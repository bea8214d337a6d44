#pragma once
// One image of a baked atlas as a sprite for a sprite renderer: its rectangle
// of the atlas texture, its pivot, and the atlas's logical pixels per unit.
#include <string_view>

#include "platform/SpriteRenderer.hpp"

namespace game {

/// The image `image` of atlas `atlas` (text and texture resources of that
/// name) at `pixelsPerUnit` logical pixels a unit. A missing atlas or image is
/// logged and gives the whole texture (the engine's placeholder when that is
/// missing too).
platform::Sprite atlasSprite(std::string_view atlas, std::string_view image, float pixelsPerUnit);

}  // namespace game
