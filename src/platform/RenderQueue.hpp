#pragma once
// The draw items of one camera for one frame, in a pre-allocated array.
// Sorted by draw-order value, then far to near, then scene order.
#include <cstdint>
#include <vector>

#include "platform/Material.hpp"
#include "platform/Math.hpp"
#include "platform/Mesh.hpp"

namespace platform {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 world{1.0f};
    Color tint = Color::white();  ///< multiplies vertex colours (sprite and text colour)
    int drawOrder = 0;
    int sceneIndex = 0;
    float depth = 0;     ///< distance along the view axis, filled by the camera pass
    uint32_t order = 0;  ///< submission order, set by add(); the last tie-breaker
};

class RenderQueue {
public:
    explicit RenderQueue(size_t capacity = 4096) {
        items_.reserve(capacity);
        keys_.reserve(capacity);
    }
    void clear() { items_.clear(); }
    void add(const DrawItem& item) {
        items_.push_back(item);
        items_.back().order = uint32_t(items_.size() - 1);
    }
    std::vector<DrawItem>& items() { return items_; }
    const std::vector<DrawItem>& items() const { return items_; }
    /// Draw order ascending, then depth descending (far first), then scene index,
    /// then submission order. Sorts small keys, not the items, which stay in
    /// submission order; read the result with sorted(). Allocation-free within
    /// the capacity (the key is total, so no stable sort).
    void sort();
    /// The i-th item in sorted order (after sort()).
    const DrawItem& sorted(size_t i) const { return items_[keys_[i].index]; }

private:
    struct Key {
        int drawOrder;
        float depth;
        int sceneIndex;
        uint32_t index;  ///< into items_, also the submission order
    };
    std::vector<DrawItem> items_;
    std::vector<Key> keys_;
};

}  // namespace platform
