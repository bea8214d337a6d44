#pragma once
// A scene object: name, tag, layer, transform and the components it owns.
// Objects are created through Scene::createObject and live until the scene ends
// (or destroy(), which takes effect at the end of the frame).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Transform.hpp"

namespace platform {

class Scene;
class Renderer;

class GameObject {
public:
    GameObject(Scene& scene, std::string name, int index);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    /// Layer bit index 0..31; each camera draws the layers in its mask.
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    /// Position in creation order (the scene order used by finds and draw ties).
    int sceneIndex() const { return index_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    /// Marks the object destroyed: skipped by every step and find from now on.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args);

    /// First component of type T (enabled or not), or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The object's renderer (at most one), or nullptr.
    Renderer* renderer() const { return renderer_; }

private:
    void attach(std::unique_ptr<Component> c);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    int index_;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Renderer* renderer_ = nullptr;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

}  // namespace platform
