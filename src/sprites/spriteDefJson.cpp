/*
 * Turns a sprite definition into one line of JSON text, with small helpers for numbers, vectors
 * and boxes, and keys in the order they are listed.
 */
#include "sprites/spriteDefJson.hpp"

#include <nlohmann/json.hpp>

#include "platform/ShortestDecimal.hpp"

namespace game {
namespace {

using json = nlohmann::ordered_json;

// Widening the float directly would print 0.1f as 0.10000000149011612.
double clean(float f) { return platform::shortestDecimal(f); }

json vec2(platform::Vec2 v) { return json::array({clean(v.x), clean(v.y)}); }
// Drops z, so the boxes' centres and sizes come out as pairs too.
json vec2(platform::Vec3 v) { return json::array({clean(v.x), clean(v.y)}); }
json box(const platform::Bounds& b) { return {{"center", vec2(b.center)}, {"size", vec2(b.size)}}; }

}  // namespace

std::string spriteDefJson(const packerSpriteDef& d) {
    json uvs = json::array(), positions = json::array();
    for (const auto& v : d.uvs) uvs.push_back(vec2(v));
    for (const auto& v : d.positions) positions.push_back(vec2(v));
    const json j = {{"name", d.nameForDebug},
                    {"uvs", uvs},
                    {"positions", positions},
                    {"pivot", vec2(d.pivot)},
                    {"rotated", d.rotated},
                    {"flipped", d.flipped},
                    {"radius", clean(d.radius)},
                    {"halfOrigWidth", clean(d.halfOrigWidth)},
                    {"halfOrigHeight", clean(d.halfOrigHeight)},
                    {"halfWidth", clean(d.halfWidth)},
                    {"halfHeight", clean(d.halfHeight)},
                    {"bounds", box(d.bounds)},
                    {"boundsOrig", box(d.boundsOrig)}};
    // dump() throws if the name is not valid UTF-8.
    return j.dump();
}

}  // namespace game
