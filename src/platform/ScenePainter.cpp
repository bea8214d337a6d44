#include "platform/ScenePainter.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"

namespace platform {
namespace {

bool drawsFor(const Renderer& r, const Camera& cam) {
    const GameObject& go = r.gameObject();
    return r.visible() && !go.isDestroyed() && cam.seesLayer(go.layer());
}

}  // namespace

ScenePainter::ScenePainter() { cameras_.reserve(16); }

int ScenePainter::paint(const Scene& scene, float aspect, BatchSink& sink) {
    // Enabled cameras in ascending depth; insertion sort keeps scene order on ties.
    cameras_.clear();
    for (Camera* c : scene.cameras()) {
        if (!c->enabled() || c->gameObject().isDestroyed()) continue;
        auto at = cameras_.end();
        while (at != cameras_.begin() && (*(at - 1))->depth > c->depth) --at;
        cameras_.insert(at, c);
    }

    batcher_.resetCounters();
    batcher_.begin(sink);
    for (Camera* cam : cameras_) {
        queue_.clear();
        for (Renderer* r : scene.renderers())
            if (drawsFor(*r, *cam)) r->submit(queue_);
        // Depth along the view axis (+z), as Camera::viewDepth, with the camera's position read once.
        const float camZ = cam->transform().position().z;
        for (DrawItem& item : queue_.items()) item.depth = item.world[3].z - camZ;
        queue_.sort();
        sink.beginCamera(*cam, cam->viewProjection(aspect));
        // Items under a visible edge cover are clipped to its inside.
        const Renderer* cover = cam->edgeCover.by;
        const bool covered = cover && drawsFor(*cover, *cam);
        for (size_t i = 0; i < queue_.items().size(); ++i) {
            const DrawItem& item = queue_.sorted(i);
            batcher_.add(item, covered && item.drawOrder < cover->drawOrder());
        }
        batcher_.flush();
    }
    return batcher_.drawCalls();
}

}  // namespace platform
