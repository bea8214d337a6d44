#pragma once
// The JSON document type used for atlas descriptions and clip lists. Integers
// come out as 64-bit integers and fractions are parsed straight from their text
// into single precision, which is how the pivot fractions are meant to be read.
// Objects are ordered maps, so image names iterate in ascending byte order.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

using atlasJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace game
