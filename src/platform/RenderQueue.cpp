#include "platform/RenderQueue.hpp"

#include <algorithm>

namespace platform {

void RenderQueue::sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.drawOrder != b.drawOrder) return a.drawOrder < b.drawOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sceneIndex < b.sceneIndex;
    });
}

}  // namespace platform
