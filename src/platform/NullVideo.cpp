/*
 * Paints a scene with this object as the painter's sink, so each batch handed back is recorded
 * under the camera begun last, until the record is full.
 */
#include "platform/NullVideo.hpp"

namespace platform {

void NullVideo::render(Scene& scene) {
    draws_.clear();
    camera_ = nullptr;
    drawCalls_ = painter_.paint(scene, float(w_) / float(h_), *this);
}

void NullVideo::drawBatches(std::span<const BatchVertex>, std::span<const uint16_t>, std::span<const Batch> batches) {
    for (const Batch& b : batches)
        if (draws_.size() < kRecordCapacity)
            draws_.push_back({camera_, b.texture, b.blend, b.mix, b.indexCount, b.clipped, b.opaqueTexels});
}

}  // namespace platform
