/*
 * Fills a fixed number of part slots in order; readers stop at currentLength, since later slots
 * are null. A negative length makes a piece without slots.
 */
#include "course/piece.hpp"

#include <utility>

#include "platform/Log.hpp"

namespace course {

piece::piece(std::string n, int len, platform::Vec2 left, platform::Vec2 right, int i)
    : parts(static_cast<size_t>(len > 0 ? len : 0)),
      length(len > 0 ? len : 0),
      name(std::move(n)),
      id(i),
      rightPoint(right),
      leftPoint(left) {}

bool piece::addPart(std::unique_ptr<abstractPart> part) {
    if (currentLength >= length) {
        platform::Log::debug("part just ran out .. currentLength: " + std::to_string(currentLength) +
                             " length: " + std::to_string(length));
        // The refused part is destroyed here, as the call took ownership.
        return false;
    }
    parts[currentLength++] = std::move(part);
    return true;
}

}  // namespace course
