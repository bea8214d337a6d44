#include "platform/NullVideo.hpp"

namespace platform {

void NullVideo::render(Scene& scene) { drawCalls_ = painter_.paint(scene, float(w_) / float(h_), *this); }

}  // namespace platform
