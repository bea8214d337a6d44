#pragma once
// Draws a Mesh with a Material at its object's transform.
#include <memory>

#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/Renderer.hpp"

namespace platform {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Material> material;

    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) const override;
};

}  // namespace platform
