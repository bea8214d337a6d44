/*
 * Ties a game object to its scene: it takes ownership of components and registers them, and
 * destruction only marks the object and its children.
 */
#include "platform/GameObject.hpp"

#include "platform/Renderer.hpp"
#include "platform/Scene.hpp"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name, int index)
    : scene_(&scene), name_(std::move(name)), index_(index), transform_(*this) {}

void GameObject::destroy() {
    if (destroyed_) return;
    // Set before the children are visited, so a repeated call returns at once.
    destroyed_ = true;
    scene_->routines().cancelOwnedBy(*this);
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.child(i)->gameObject().destroy();
    scene_->markDirty();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    if (auto* r = dynamic_cast<Renderer*>(c.get())) {
        // The first renderer attached stays the object's renderer.
        if (!renderer_) renderer_ = r;
    }
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
}

}  // namespace platform
