#pragma once
// Timed routines: a function resumed by the frame loop once its wait (seconds
// of frame time) has passed. A routine belongs to an object: it survives its
// component being disabled and ends only when it runs, is cancelled, or its
// object is destroyed. Due routines run after the frame steps, before the late
// frame steps; a wait of 0 resumes on the next frame.
#include <functional>
#include <vector>

namespace platform {

class GameObject;
class Component;

class Routines {
public:
    using Id = int;
    using Fn = std::function<void()>;

    /// Room for this many routines at once is reserved up front, so starting one in
    /// a frame step does not allocate.
    static constexpr size_t kReserved = 64;
    Routines() { entries_.reserve(kReserved); }

    Id after(Component& owner, float seconds, Fn fn);
    void cancel(Id id);
    void cancelOwnedBy(const Component& owner);
    void cancelOwnedBy(const GameObject& owner);
    bool isPending(Id id) const;
    size_t pendingCount() const;

    /// Advances every wait by dt and runs those that are due, in start order.
    void tick(float dt);

private:
    struct Entry {
        Id id;
        const Component* owner;
        const GameObject* object;
        float remaining;
        Fn fn;
        bool live;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace platform
