#pragma once
// One level piece: a strip of course with its part records in piece space.
#include <memory>
#include <string>
#include <vector>

#include "course/partRecords.hpp"
#include "platform/Math.hpp"

namespace course {

class piece {
public:
    /// Makes `length` empty part slots.
    piece(std::string name, int length, platform::Vec2 leftPoint, platform::Vec2 rightPoint, int id);

    /// Stores the part in the next slot; false (logged) once `length` parts are held.
    bool addPart(std::unique_ptr<abstractPart> part);
    const abstractPart& part(int i) const { return *parts[i]; }
    std::string toString() const { return "piece (" + name + ")"; }

    std::vector<std::unique_ptr<abstractPart>> parts;  ///< `length` slots, the first `currentLength` filled
    int currentLength = 0;
    int length;
    std::string name;
    int id;
    int level = 0;  ///< bucket 0..11
    platform::Vec2 rightPoint;
    platform::Vec2 leftPoint;
    bool isStretchable = false;
};

}  // namespace course
