#pragma once
// A scene: its objects in creation order and the per-frame steps.
// Frame order (step()): pending set-ups (scene order), frame steps, timed
// routines, late frame steps. Rendering and scene loads are the App's.
// Scene order of components is the order they were added.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Routines.hpp"

namespace platform {

class Renderer;
class Camera;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);

    /// Runs the creation step of every component not yet created, in scene order.
    void awakeAll();
    /// One frame of game logic with the given frame time.
    void step(float frameTime);
    /// Delivers the application-pause notice to every live component.
    void notifyApplicationPause(bool goingToBackground);
    /// Drops destroyed objects from the step and find lists (end of frame).
    void purgeDestroyed();

    /// First component of type T in scene order, disabled ones included.
    template <class T>
    T* find() const {
        for (Component* c : components_)
            if (!c->gameObject().isDestroyed())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->gameObject().isDestroyed())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// Calls `fn` with every live component of type T, in scene order, without
    /// building a list (for run starts and other steps that must not allocate).
    template <class T, class Fn>
    void forEach(Fn&& fn) const {
        for (Component* c : components_)
            if (!c->gameObject().isDestroyed())
                if (auto* t = dynamic_cast<T*>(c)) fn(*t);
    }
    /// Every live object with this tag, in scene order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    /// First live object with this name, or nullptr.
    GameObject* findObject(std::string_view name) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    Routines& routines() { return routines_; }

    // Called by GameObject.
    void registerComponent(Component* c);
    void markDirty() { dirty_ = true; }

private:
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> snapshot_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    Routines routines_;
    bool dirty_ = false;
};

}  // namespace platform
