#include "platform/Scene.hpp"

#include "platform/Camera.hpp"
#include "platform/Renderer.hpp"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), int(objects_.size())));
    GameObject& go = *objects_.back();
    if (parent) go.transform().setParent(parent, false);
    return go;
}

void Scene::registerComponent(Component* c) {
    components_.push_back(c);
    if (auto* r = dynamic_cast<Renderer*>(c)) renderers_.push_back(r);
    if (auto* cam = dynamic_cast<Camera*>(c)) cameras_.push_back(cam);
}

void Scene::awakeAll() {
    // Index loop: a creation step may add components (they are created too).
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->gameObject().isDestroyed()) components_[i]->ensureCreated();
}

void Scene::step(float frameTime) {
    awakeAll();
    // Snapshot the list (a step may add components), but test the flags right
    // before each call: one switched off earlier in the frame is skipped.
    snapshot_.assign(components_.begin(), components_.end());
    for (Component* c : snapshot_)
        if (c->enabled() && !c->gameObject().isDestroyed()) c->ensureStarted();
    for (Component* c : snapshot_) {
        if (!c->enabled() || c->gameObject().isDestroyed()) continue;
        c->ensureStarted();  // enabled during this frame: set up first
        c->update();
    }
    routines_.tick(frameTime);
    for (Component* c : snapshot_) {
        if (!c->enabled() || c->gameObject().isDestroyed() || !c->isStarted()) continue;
        c->lateUpdate();
    }
}

void Scene::notifyApplicationPause(bool goingToBackground) {
    snapshot_.assign(components_.begin(), components_.end());
    for (Component* c : snapshot_)
        if (!c->gameObject().isDestroyed()) c->onApplicationPause(goingToBackground);
}

void Scene::purgeDestroyed() {
    if (!dirty_) return;
    dirty_ = false;
    auto dead = [](Component* c) { return c->gameObject().isDestroyed(); };
    std::erase_if(components_, dead);
    std::erase_if(renderers_, [](Renderer* r) { return r->gameObject().isDestroyed(); });
    std::erase_if(cameras_, [](Camera* c) { return c->gameObject().isDestroyed(); });
    // Objects stay allocated until the scene ends (handles held elsewhere stay
    // valid to test isDestroyed()), but leave their parents' child lists.
    for (auto& o : objects_)
        if (o->isDestroyed() && o->transform().parent() && !o->transform().parent()->gameObject().isDestroyed())
            o->transform().setParent(nullptr, false);
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->isDestroyed() && o->tag() == tag) out.push_back(o.get());
    return out;
}

GameObject* Scene::findObject(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->isDestroyed() && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace platform
