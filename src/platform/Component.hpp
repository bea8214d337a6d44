#pragma once
// Base of every scene component. The scene calls, in this order:
//   awake()       creation step, once, for every component at scene load, before any start();
//   start()       set-up, once, right before the first update(); deferred while disabled;
//   update()      frame step, every frame while enabled;
//   lateUpdate()  late frame step, after all frame steps of the frame, while enabled.
// onApplicationPause(true/false) arrives when the app goes to / returns from the background.
namespace platform {

class GameObject;
class Transform;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    /// Runs the creation step now if it has not run yet (the scene then skips it).
    void ensureCreated();
    /// Runs the set-up now if it has not run yet.
    void ensureStarted();
    bool isCreated() const { return created_; }
    bool isStarted() const { return started_; }

    virtual void onApplicationPause(bool goingToBackground) {}

    // Called by the scene; game code may call update() directly as a plain method.
    virtual void update() {}
    virtual void lateUpdate() {}

protected:
    Component() = default;
    virtual void awake() {}
    virtual void start() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
};

}  // namespace platform
