/*
 * Turns one named frame of an atlas description into a sprite. The sprite for the whole texture is
 * loaded first and doubles as the fallback; the description then narrows its rectangle, pivot and
 * density.
 */
#include "sprites/atlasSprite.hpp"

#include <string>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Texture.hpp"
#include "sprites/atlasJson.hpp"

namespace game {

platform::Sprite atlasSprite(std::string_view atlas, std::string_view image, float pixelsPerUnit) {
    platform::Sprite s = platform::Sprite::load(atlas, pixelsPerUnit);
    const auto text = platform::Resources::text(atlas);
    // This parse does not throw: bad text gives a discarded value that fails is_object() below,
    // just as missing text does.
    const atlasJson doc = text ? atlasJson::parse(*text, nullptr, false) : atlasJson();
    const std::string key(image);
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].contains(key) || !s.texture) {
        platform::Log::error("image " + key + " does not exist in file " + std::string(atlas));
        return s;
    }
    const atlasJson& e = doc["frames"][key];
    const float scale = doc["meta"].value("scale", 1.0f);
    const atlasJson& f = e["frame"];
    const float x = f.value("x", 0.0f), y = f.value("y", 0.0f), w = f.value("w", 0.0f), h = f.value("h", 0.0f);
    // Atlas rectangles count from the top-left; sprite rectangles from the bottom-left.
    s.rectOrigin = {x * scale, float(s.texture->height) - (y + h) * scale};
    s.rectSize = {w * scale, h * scale};
    if (e.contains("pivot")) s.pivot = {e["pivot"].value("x", 0.5f), 1 - e["pivot"].value("y", 0.5f)};
    // The rectangle grew by scale, so the density must too: 100 logical px at scale 2 and 240 per
    // unit is 200 / 480, still 100 / 240 units.
    s.pixelsPerUnit = pixelsPerUnit * scale;
    return s;
}

}  // namespace game
