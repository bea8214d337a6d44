#include "platform/RenderQueue.hpp"

#include <algorithm>

namespace platform {

void RenderQueue::sort() {
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.drawOrder != b.drawOrder) return a.drawOrder < b.drawOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sceneIndex != b.sceneIndex) return a.sceneIndex < b.sceneIndex;
        return a.order < b.order;
    });
}

}  // namespace platform
