/*
 * Rebuilds one small key per item and sorts those, so sorted() follows each key's index back into
 * items_; adding or clearing items calls for another sort().
 */
#include "platform/RenderQueue.hpp"

#include <algorithm>

namespace platform {

void RenderQueue::sort() {
    keys_.clear();
    for (const DrawItem& it : items_) keys_.push_back({it.drawOrder, it.depth, it.sceneIndex, it.order});
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.drawOrder != b.drawOrder) return a.drawOrder < b.drawOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sceneIndex != b.sceneIndex) return a.sceneIndex < b.sceneIndex;
        return a.index < b.index;
    });
}

}  // namespace platform
